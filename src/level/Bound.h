#pragma once
#include "platform/Component.h"

namespace lumo {

// The field boundary: a trigger volume over the play area. A shot in flight that leaves it hit
// nothing; it is removed and its flight ends, so the next shot can go.
class Bound : public Component {
public:
    void OnTriggerExit(Collider* other) override;
};

}  // namespace lumo
