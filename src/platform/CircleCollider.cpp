#include "platform/CircleCollider.h"

#include <algorithm>
#include <cmath>

namespace lumo {

ColliderShape CircleCollider::WorldShape() const {
    // A ball straight under a plain holder: the frame's sums without the general walk.
    glm::vec3 position, scale;
    if (offset.x == 0.f && offset.y == 0.f && PlainPose(position, scale))
        return ColliderShape::Circle({position.x, position.y},
                                     std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y)));
    PlaneFrame f = ComputePlaneFrame(false);
    return ColliderShape::Circle(f.center, std::abs(radius) * std::max(f.scale.x, f.scale.y));
}

}  // namespace lumo
