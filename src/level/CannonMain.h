#pragma once
#include "platform/Component.h"

namespace lumo {

// On the cannon body: boss fire that touches it stuns the shooter.
class CannonMain : public Component {
public:
    static constexpr const char* FIRE_TAG = "Boss2Fire";

    void OnTriggerEnter(Collider* other) override;
};

}  // namespace lumo
