#pragma once
#include <algorithm>
#include <glm/glm.hpp>
#include <memory>

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/RectF.h"
#include "platform/Screen.h"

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

// Where frames go: a window, an off-screen picture or nowhere. Coordinates are canvas pixels (y down;
// the canvas is the design area fitted to the output's shape, see Screen); the backend scales the canvas
// onto its output, with bars where the two shapes differ.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void BeginFrame(Color clear) = 0;
    virtual void DrawImage(const Image& image, const ImageDraw& draw) = 0;
    // A picture that keeps one round of a middle that comes round (see Sprite), shown `fullWidth`
    // of its columns wide over draw.dest: its columns up to `to`, the round [from, to) again until
    // the middle is full, then the rest. draw.source is not used. The pieces meet without a seam.
    virtual void DrawRepeated(const Image& image, const ImageDraw& draw, int fullWidth, int from, int to) {
        const float k = draw.dest.w / float(fullWidth);
        ImageDraw d = draw;
        ForEachRepeatedPiece(image.width(), fullWidth, from, to, [&](int source, int c0, int c1) {
            const float x0 = draw.dest.x + float(c0) * k, x1 = draw.dest.x + float(c1) * k;
            d.source = {float(source), 0.f, float(c1 - c0), float(image.height())};
            d.dest = {x0, draw.dest.y, x1 - x0, draw.dest.h};
            DrawImage(image, d);
        });
    }
    // The pieces of such a picture, left to right: visit(first picture column, first and end shown
    // column).
    template <class F>
    static void ForEachRepeatedPiece(int width, int fullWidth, int from, int to, F visit) {
        const int round = to - from, middleEnd = fullWidth - (width - to);
        if (from < 0 || round <= 0 || to > width || middleEnd < to) return;
        if (from > 0) visit(0, 0, from);
        for (int c = from; c < middleEnd; c += round) visit(from, c, std::min(c + round, middleEnd));
        if (to < width) visit(to, middleEnd, fullWidth);
    }
    // Indexed triangles, tinted per vertex; textured when `texture` is given.
    virtual void DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                               const Image* texture) = 0;
    virtual void FillRect(const RectF& rect, Color color) = 0;
    virtual void EndFrame() = 0;
    // Ends a frame drawn only to get ready for the next ones (pictures sent to the screen's memory,
    // the still layers drawn): nothing is shown.
    virtual void EndUnshownFrame() {}

    // What frames go to, in its own pixels: a window's drawable area (0 x 0 while minimised), a
    // picture's size. A backend without pixels stands for a screen of the design size.
    virtual glm::ivec2 outputSize() const { return {Screen::DESIGN_WIDTH, Screen::DESIGN_HEIGHT}; }
    // The canvas the frames from now on are drawn in.
    virtual void SetCanvasSize(glm::ivec2 size) {}

    // A picture of the whole canvas kept between frames, for the layers that seldom change. Between
    // BeginLayer and EndLayer draws go into it (cleared to `clear` first) instead of the frame;
    // DrawLayer copies it over the frame's canvas. BeginLayer is false, and DrawLayer too, when the
    // backend keeps no such picture: the caller then draws those layers into the frame itself.
    virtual bool BeginLayer(Color clear) { return false; }
    virtual void EndLayer() {}
    virtual bool DrawLayer() { return false; }

    // False for a backend that produces no pixels: the caller may then skip work that only
    // serves pixels (rasterizing text).
    virtual bool producesPixels() const { return true; }
    // The last finished frame, or nullptr when the backend keeps no pixels.
    virtual ImagePtr ReadPixels() { return nullptr; }
};

}  // namespace lumo
