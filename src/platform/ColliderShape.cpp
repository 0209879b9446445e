/*
 * Builds world-space boxes and tests pairs of shapes for overlap. Overlaps picks the test from the
 * two kinds and swaps a box-circle pair so that CircleBox gets the circle first. The tests rely on
 * unit, perpendicular box axes, which Box sets up along with the bounds.
 */
#include "platform/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace lumo {

namespace {

bool CircleCircle(const ColliderShape& a, const ColliderShape& b) {
    // Written as a negated comparison so that a NaN radius is rejected along with zero.
    if (!(a.radius > 0.f) || !(b.radius > 0.f)) return false;
    glm::vec2 d = b.center - a.center;
    float r = a.radius + b.radius;
    // Compares squares to avoid a root; the strict sign keeps touching circles apart.
    return glm::dot(d, d) < r * r;
}

bool CircleBox(const ColliderShape& c, const ColliderShape& b) {
    if (!(c.radius > 0.f) || !(b.halfExtents.x > 0.f) || !(b.halfExtents.y > 0.f)) return false;
    glm::vec2 d = c.center - b.center;
    // The circle's centre in the box's frame, then the nearest point of the box to it.
    glm::vec2 local{glm::dot(d, b.axisX), glm::dot(d, b.axisY)};
    // A centre inside the box is its own nearest point, so the gap is 0 and any positive radius
    // overlaps.
    glm::vec2 nearest = glm::clamp(local, -b.halfExtents, b.halfExtents);
    glm::vec2 gap = local - nearest;
    return glm::dot(gap, gap) < c.radius * c.radius;
}

// Half the length of the box's shadow on a unit axis.
float Reach(const ColliderShape& b, glm::vec2 axis) {
    return b.halfExtents.x * std::abs(glm::dot(b.axisX, axis)) +
           b.halfExtents.y * std::abs(glm::dot(b.axisY, axis));
}

bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    if (!(a.halfExtents.x > 0.f) || !(a.halfExtents.y > 0.f) || !(b.halfExtents.x > 0.f) ||
        !(b.halfExtents.y > 0.f))
        return false;
    // Separating axes: the two axes of each box.
    glm::vec2 d = b.center - a.center;
    const glm::vec2 axes[4] = {a.axisX, a.axisY, b.axisX, b.axisY};
    // One axis with a gap, or with mere contact, proves the boxes apart; they overlap only if all
    // four fail to separate them.
    for (glm::vec2 axis : axes)
        if (std::abs(glm::dot(d, axis)) >= Reach(a, axis) + Reach(b, axis)) return false;
    return true;
}

}  // namespace

ColliderShape ColliderShape::Box(glm::vec2 center, glm::vec2 halfExtents, glm::vec2 axisX) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.halfExtents = glm::abs(halfExtents);
    float len = glm::length(axisX);
    s.axisX = len > 0.f && std::isfinite(len) ? axisX / len : glm::vec2(1.f, 0.f);
    // The x axis turned a quarter counter-clockwise.
    s.axisY = {-s.axisX.y, s.axisX.x};
    // Half extents of 1 by 1 turned by 45 degrees reach about 1.41 along both world axes.
    const glm::vec2 reach{Reach(s, {1.f, 0.f}), Reach(s, {0.f, 1.f})};
    s.boundsMin = center - reach;
    s.boundsMax = center + reach;
    return s;
}

bool ColliderShape::IsFinite() const {
    const glm::vec2 lo = boundsMin, hi = boundsMax;
    return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y);
}

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    if (kind == Kind::Circle)
        return other.kind == Kind::Circle ? CircleCircle(*this, other) : CircleBox(*this, other);
    return other.kind == Kind::Circle ? CircleBox(other, *this) : BoxBox(*this, other);
}

}  // namespace lumo
