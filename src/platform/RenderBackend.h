#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/RectF.h"

namespace lumo {

// One corner of a triangle: canvas position, colour and picture coordinates (0..1, top-left origin).
struct Vertex {
    glm::vec2 position{0.f};
    Color color = Color::White();
    glm::vec2 uv{0.f};
};

// A picture (or part of it) drawn into a canvas rectangle.
struct ImageDraw {
    RectF source;           // in picture pixels; an empty source means the whole picture
    RectF dest;             // in canvas pixels
    float angle = 0;        // degrees, clockwise on screen, about `center`
    glm::vec2 center{0.f};  // rotation centre, relative to dest's top-left corner
    bool flipX = false;
    bool flipY = false;
    Color tint = Color::White();
};

// Where frames go: a window, an off-screen picture or nowhere. Coordinates are design-canvas pixels
// (1080 x 1920, y down); a window letterboxes the canvas itself.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void BeginFrame(Color clear) = 0;
    virtual void DrawImage(const Image& image, const ImageDraw& draw) = 0;
    // Indexed triangles, tinted per vertex; textured when `texture` is given.
    virtual void DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                               const Image* texture) = 0;
    virtual void FillRect(const RectF& rect, Color color) = 0;
    virtual void EndFrame() = 0;

    // False for a backend that produces no pixels: the caller may then skip work that only
    // serves pixels (rasterizing text).
    virtual bool producesPixels() const { return true; }
    // The last finished frame, or nullptr when the backend keeps no pixels.
    virtual ImagePtr ReadPixels() { return nullptr; }
};

}  // namespace lumo
