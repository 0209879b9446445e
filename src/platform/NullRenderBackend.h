#pragma once
#include <cstdint>
#include <vector>

#include "platform/RenderBackend.h"

namespace lumo {

// Draws nothing, but remembers what the last frame asked for, so headless runs go through the whole
// render path and tests can read the draw order.
class NullRenderBackend : public RenderBackend {
public:
    struct Command {
        enum class Kind { Image, Triangles, Rect } kind;
        uint64_t imageUid = 0;  // 0 for untextured triangles and rectangles
        RectF dest;             // the image's rectangle, or the triangles' bounds
        Color tint;
        int triangles = 0;
    };

    void BeginFrame(Color clear) override;
    void DrawImage(const Image& image, const ImageDraw& draw) override;
    void DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       const Image* texture) override;
    void FillRect(const RectF& rect, Color color) override;
    void EndFrame() override { ++framesEnded_; }
    bool producesPixels() const override { return false; }

    const std::vector<Command>& commands() const { return commands_; }
    Color clearColor() const { return clear_; }
    uint64_t framesBegun() const { return framesBegun_; }
    uint64_t framesEnded() const { return framesEnded_; }

private:
    std::vector<Command> commands_;
    Color clear_ = Color::Clear();
    uint64_t framesBegun_ = 0;
    uint64_t framesEnded_ = 0;
};

}  // namespace lumo
