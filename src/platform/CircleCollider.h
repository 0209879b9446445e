#pragma once
#include "platform/Collider.h"

namespace lumo {

// A round trigger volume. The radius is in world units and grows with the larger of the object's
// x and y world scale.
class CircleCollider : public Collider {
public:
    CircleCollider() = default;
    explicit CircleCollider(float r) : radius(r) {}

    float radius = 0.5f;

    ColliderShape WorldShape() const override;
};

}  // namespace lumo
