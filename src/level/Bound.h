#pragma once
#include "platform/Component.h"

namespace lumo {

// The field boundary: a trigger volume over the play area. A shot in flight that leaves it hit
// nothing; it is removed and its flight ends, so the next shot can go.
// With followView its box (a BoxCollider on the same object) follows the camera's view plus `margin`,
// so a window made wider or taller keeps shots going to the edge it shows.
class Bound : public Component {
public:
    bool followView = false;
    float margin = 0;

    void Update() override;
    void OnTriggerExit(Collider* other) override;
};

}  // namespace lumo
