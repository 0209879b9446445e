/*
 * Finds the two places beside a touched ball, then measures the shot's distance to each and how
 * far its flight points away from each. Choose settles on distance when one place is clearly
 * nearer, and otherwise lets the angles overrule the nearer one.
 */
#include "chain/InsertionSide.h"

#include <algorithm>
#include <cmath>

#include "chain/Sphere.h"
#include "platform/Transform.h"

namespace lumo {

// With distances 1.0 and 1.2 the front is nearer, but not by the factor (1.2 / 1.5 = 0.8), so the
// angles decide: 60 and 30 degrees give Back, since 30 < 40, while 60 and 45 give Front.
InsertionSide::Side InsertionSide::Choose(float d1, float d2, float a1, float a2) {
    if (d1 < d2) {
        if (d1 <= d2 / FACTOR) return Side::Front;
        return a2 < a1 / FACTOR ? Side::Back : Side::Front;
    }
    if (d2 <= d1 / FACTOR) return Side::Back;
    return a1 >= a2 / FACTOR ? Side::Back : Side::Front;
}

InsertionSide::Places InsertionSide::CandidatePlaces(const Sphere& touched) {
    int at = touched.pathIndex;
    auto front = touched.GetPosition(&touched, 1, Sphere::SPACING, at);
    // The second lookup must start from the ball's own index, whatever the first did to `at`.
    at = touched.pathIndex;
    auto back = touched.GetPosition(&touched, -1, Sphere::SPACING, at);
    if (front && back) return {*front, *back};
    const glm::vec3 o = touched.transform().position();
    glm::vec3 u = touched.destination() - o;
    const float len = glm::length(u);
    // A ball already at its destination has no heading, so both places fall on the ball itself
    // instead of dividing by zero.
    u = len > 0.f ? u / len : glm::vec3(0.f);
    return {o + Sphere::SPACING * u, o - Sphere::SPACING * u};
}

InsertionSide::Side InsertionSide::For(const Sphere& touched, glm::vec3 shot, glm::vec3 flyingDirection) {
    return For(CandidatePlaces(touched), shot, flyingDirection);
}

InsertionSide::Side InsertionSide::For(const Places& places, glm::vec3 shot, glm::vec3 flyingDirection) {
    return Choose(glm::distance(shot, places.front), glm::distance(shot, places.back),
                  AngleDegrees(flyingDirection, places.front - shot),
                  AngleDegrees(flyingDirection, places.back - shot));
}

float InsertionSide::AngleDegrees(glm::vec3 a, glm::vec3 b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) return 0.f;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    const float c = std::clamp(glm::dot(a, b) / denominator, -1.f, 1.f);
    return glm::degrees(std::acos(c));
}

}  // namespace lumo
