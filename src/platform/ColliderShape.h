#pragma once
#include <cmath>
#include <glm/glm.hpp>

namespace lumo {

// A trigger volume in world space, on the play plane (z is ignored): a circle or an oriented box.
// Overlap means the interiors meet: shapes that only touch at their edges do not overlap, and a
// shape of zero size overlaps nothing.
struct ColliderShape {
    enum class Kind { Circle, Box };

    Kind kind = Kind::Circle;
    glm::vec2 center{0.f};
    float radius = 0.f;          // circle
    glm::vec2 halfExtents{0.f};  // box, along axisX and axisY
    glm::vec2 axisX{1.f, 0.f};   // box axes, unit length and perpendicular
    glm::vec2 axisY{0.f, 1.f};
    // Axis-aligned bounds, for the broad phase; set by Circle and Box.
    glm::vec2 boundsMin{0.f}, boundsMax{0.f};

    // Inline: every ball makes one per trigger pass.
    static ColliderShape Circle(glm::vec2 center, float radius) {
        ColliderShape s;
        s.center = center;
        s.radius = std::abs(radius);
        s.boundsMin = center - glm::vec2(s.radius);
        s.boundsMax = center + glm::vec2(s.radius);
        return s;
    }
    // axisX is the direction of the box's local x; it need not be normalised (zero means unrotated).
    static ColliderShape Box(glm::vec2 center, glm::vec2 halfExtents, glm::vec2 axisX = {1.f, 0.f});

    bool IsFinite() const;

    bool Overlaps(const ColliderShape& other) const;
};

}  // namespace lumo
