/*
 * Builds the world box from half the absolute size, times scale.
 */
#include "platform/BoxCollider.h"

namespace lumo {

ColliderShape BoxCollider::WorldShape() const {
    PlaneFrame f = ComputePlaneFrame();
    return ColliderShape::Box(f.center, 0.5f * glm::abs(size) * f.scale, f.axisX);
}

}  // namespace lumo
