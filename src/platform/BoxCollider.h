#pragma once
#include "platform/Collider.h"

namespace lumo {

// A rectangular trigger volume: `size` (world units) along the object's own x and y, scaled with
// the object and turned with its rotation about the screen axis.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec2 s) : size(s) {}

    glm::vec2 size{1.f, 1.f};

    ColliderShape WorldShape() const override;
};

}  // namespace lumo
