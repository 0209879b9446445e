/*
 * Turns each draw call of a frame into one record. BeginFrame empties the list, so a frame's
 * records stay readable after it ends, until the next one begins.
 */
#include "platform/NullRenderBackend.h"

#include <algorithm>

namespace lumo {

void NullRenderBackend::BeginFrame(Color clear) {
    commands_.clear();
    clear_ = clear;
    ++framesBegun_;
}

void NullRenderBackend::DrawImage(const Image& image, const ImageDraw& draw) {
    commands_.push_back({Command::Kind::Image, image.uid(), draw.dest, draw.tint, 0});
}

void NullRenderBackend::DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices,
                                      int indexCount, const Image* texture) {
    // The box spans all vertices given, whether an index uses them or not: (2,3), (6,3) and (2,9)
    // give x 2, y 3, w 4, h 6. Without vertices it stays empty.
    RectF bounds;
    if (vertexCount > 0) {
        glm::vec2 lo = vertices[0].position, hi = lo;
        for (int i = 1; i < vertexCount; ++i) {
            lo = glm::min(lo, vertices[i].position);
            hi = glm::max(hi, vertices[i].position);
        }
        bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    Color tint = vertexCount > 0 ? vertices[0].color : Color::White();
    commands_.push_back(
        {Command::Kind::Triangles, texture ? texture->uid() : 0, bounds, tint, indexCount / 3});
}

void NullRenderBackend::FillRect(const RectF& rect, Color color) {
    commands_.push_back({Command::Kind::Rect, 0, rect, color, 0});
}

}  // namespace lumo
