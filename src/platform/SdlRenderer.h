#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace lumo {

// The drawing shared by the window and the off-screen backends, over one SDL_Renderer.
// Each picture becomes a texture on first use, is uploaded again when its version changes and is
// dropped after a while unused. A picture drawn at half its size or less is drawn from a halved
// copy (down to 1/16), so that nearest sampling in the software renderer does not alias.
class SdlRenderer : public RenderBackend {
public:
    ~SdlRenderer() override;

    void BeginFrame(Color clear) override;
    void DrawImage(const Image& image, const ImageDraw& draw) override;
    void DrawRepeated(const Image& image, const ImageDraw& draw, int fullWidth, int from, int to) override;
    void DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       const Image* texture) override;
    void FillRect(const RectF& rect, Color color) override;
    void EndFrame() override;
    void EndUnshownFrame() override;
    glm::ivec2 outputSize() const override;
    // Scales the canvas onto the output (SDL's logical size, which also maps the mouse back onto the
    // canvas), with black bars when the shapes differ.
    void SetCanvasSize(glm::ivec2 size) override;
    // The layer is a target texture of the canvas's size in output pixels, drawn at the canvas's
    // scale and copied one to one without blending.
    bool BeginLayer(Color clear) override;
    void EndLayer() override;
    bool DrawLayer() override;

    SDL_Renderer* renderer() const { return renderer_; }
    size_t cachedTextures() const { return textures_.size(); }
    uint64_t textureUploads() const { return uploads_; }

    // Frames a texture may go unused before it is freed.
    static constexpr uint64_t kTextureIdleFrames = 300;
    // Rows converted and uploaded at a time: a big picture needs no scratch copy of its own size.
    static constexpr int kUploadRows = 64;
    static constexpr int kFillStripWidth = 512, kFillStripHeight = 32;

protected:
    SdlRenderer();
    // Takes ownership of `renderer`. Linear filtering suits a GPU; the software renderer gets
    // nearest sampling (its linear path copies every blended picture first) plus the halved copies.
    void Attach(SDL_Renderer* renderer, bool linearFiltering, bool letterboxed);
    // Frees the textures, then the renderer. Derived backends call it before freeing their target.
    void Detach();
    // The render target's pixels as RGBA.
    ImagePtr ReadTarget();
    virtual void Present() = 0;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
        // In the software renderer, the opaque middle of a big picture (empty when it has none):
        // copied without blending, which is several times faster, with only the edges blended.
        int coreX0 = 0, coreY0 = 0, coreX1 = 0, coreY1 = 0;
    };
    // Draws all of `e` into `dst` (whole pixels): the opaque middle unblended, the edges blended.
    void DrawSplit(const Entry& e, const SDL_FRect& dst);
    // The mip level to draw `image` from at sx x sy picture pixels per canvas pixel.
    int MipLevel(const Image& image, float sx, float sy) const;
    // The texture of `image` at mip `level` (0 = full size); nullptr on failure.
    const Entry* TextureFor(const Image& image, int level);
    // Whether `image` has a texture at `level` that is up to date.
    bool HasTexture(const Image& image, int level) const;
    // A strip of `color` in straight alpha, tiled one to one by FillRect in the software renderer,
    // whose own blended fill is several times slower than a blended copy.
    SDL_Texture* FillStrip(Color color);
    void EvictIdle();
    // Where the canvas lands on the output, in output pixels, and the scale that takes it there.
    SDL_Rect OutputViewport(glm::vec2& scale) const;

    SDL_Renderer* renderer_ = nullptr;
    bool linear_ = false;
    bool letterboxed_ = false;
    uint64_t frame_ = 0;
    uint64_t uploads_ = 0;
    SDL_Texture* layer_ = nullptr;
    glm::ivec2 layerSize_{0, 0};
    glm::vec2 layerScale_{1.f, 1.f};
    bool layerReady_ = false;
    bool inLayer_ = false;
    std::unordered_map<uint32_t, SDL_Texture*> fillStrips_;
    std::unordered_map<uint64_t, Entry> textures_;
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace lumo
