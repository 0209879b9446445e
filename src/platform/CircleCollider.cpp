#include "platform/CircleCollider.h"

#include <algorithm>
#include <cmath>

namespace lumo {

ColliderShape CircleCollider::WorldShape() const {
    PlaneFrame f = ComputePlaneFrame(false);
    return ColliderShape::Circle(f.center, std::abs(radius) * std::max(f.scale.x, f.scale.y));
}

}  // namespace lumo
