#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/RenderBackend.h"

namespace lumo {

// A polyline drawn as a band of `width` world units, sorted with the sprites (sortingLayer,
// sortingOrder, then larger z first). Gentle bends are mitred; sharp ones get a rounded outer corner.
class LineRenderer : public Component {
public:
    std::vector<glm::vec3> points;
    // True: points are world positions. False: they are local to the object (moved, rotated and
    // scaled with it).
    bool useWorldSpace = true;
    float width = 0.1f;
    Color color = Color::White();
    // Joins the last point back to the first.
    bool loop = false;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void SetPositions(std::vector<glm::vec3> p) { points = std::move(p); }
    // The points in world space.
    std::vector<glm::vec3> WorldPoints() const;

    // Triangles of a band `width` wide along `path` (any 2D space). Repeated points are skipped;
    // fewer than two distinct points give nothing.
    static void BuildStrip(const std::vector<glm::vec2>& path, float width, bool loop, Color color,
                           std::vector<Vertex>& vertices, std::vector<int>& indices);
};

}  // namespace lumo
