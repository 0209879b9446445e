#pragma once
#include "platform/Component.h"

namespace lumo {

// On the cannon body: a stunning shot (boss 2's fire) that touches it stuns the shooter.
class CannonMain : public Component {
public:
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace lumo
