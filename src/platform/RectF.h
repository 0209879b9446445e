#pragma once
#include <glm/glm.hpp>

namespace lumo {

// An axis-aligned rectangle in canvas pixels (x right, y down; x, y is the top-left corner).
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + w, y + h}; }
    glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Half-open, so two touching rectangles never both hold a point on their shared edge.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool Overlaps(const RectF& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    friend bool operator==(const RectF&, const RectF&) = default;
};

}  // namespace lumo
