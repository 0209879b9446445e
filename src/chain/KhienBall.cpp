/*
 * Turns the object towards one fixed point of its track, and leaves the rotation alone when that
 * track or point doesn't exist.
 */
#include "chain/KhienBall.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "chain/Paths.h"
#include "platform/GameObject.h"

namespace lumo {

void KhienBall::Update() {
    Paths* paths = Paths::instance.get();
    if (!paths || index < 0 || index >= int(paths->waypoints.size())) return;
    const auto& points = paths->waypoints[size_t(index)];
    if (index + 1 >= int(points.size())) return;
    const glm::vec3 d = points[size_t(index + 1)] - transform().position();
    if (d.x == 0.f && d.y == 0.f) return;
    // atan2 measures from the x axis but the up direction is y: a point straight above gives 90 -
    // 90 = 0.
    const float degrees = glm::degrees(std::atan2(d.y, d.x)) - 90.f;
    transform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 0.f, 1.f)));
}

}  // namespace lumo
