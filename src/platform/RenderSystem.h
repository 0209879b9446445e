#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/FrameSystem.h"
#include "platform/RenderBackend.h"

namespace lumo {

class Camera;
class Component;
class Scene;

// Draws the frame at the Render point of the frame order: the world (sprites, lines and world text,
// by sortingLayer, then sortingOrder, then larger z first, then creation order) through the camera,
// then the UI canvas (UiElements in their draw order, each followed by its object's TextLabel).
// With no backend, or while drawing is switched off (catch-up steps of a slow window frame),
// it does nothing.
class RenderSystem : public FrameSystem {
public:
    Phase phase() const override { return Phase::Render; }
    void OnFrame(Engine& engine) override;

    // Takes the backend and hands back a typed pointer for the caller's own use.
    template <class T>
    T* SetBackend(std::unique_ptr<T> backend) {
        T* raw = backend.get();
        backend_ = std::move(backend);
        return raw;
    }
    RenderBackend* backend() const { return backend_.get(); }

    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }
    uint64_t framesDrawn() const { return framesDrawn_; }

    // Draws the scene now, whatever `drawing` says.
    void Draw(Engine& engine);
    // Draws the scene without showing it, so the frames after it find its pictures ready (sent to
    // the screen's memory, the still layers drawn). Not counted in framesDrawn.
    void DrawUnshown(Engine& engine);

    Color clearColor = Color::FromRgba8(16, 18, 28);

    // The still sprites at the back of the world (SpriteRenderer::isStatic) are drawn once into a
    // layer the backend keeps, and that layer is copied each frame; it is drawn again when one of them
    // moves, turns, is recoloured, shown or hidden, gets another picture, or the camera or the
    // canvas changes. Off: every sprite is drawn every frame.
    bool cacheStillLayers = true;
    // How many times that layer was drawn.
    uint64_t stillRedraws() const { return stillRedraws_; }

private:
    struct WorldItem {
        int layer;
        int order;
        float z;
        uint32_t seq;
        int kind;  // 0 sprite, 1 line, 2 text
        Component* component;
    };
    void DrawFrame(Engine& engine, bool shown);
    void DrawWorld(Scene& scene, const Camera& camera, RenderBackend& backend);
    // `onePixelEach`: the canvas lands on the output one to one.
    void DrawUi(Scene& scene, RenderBackend& backend, bool onePixelEach);
    // Shows the still run at the front of items_ from the kept layer (drawing the layer again when it
    // changed); returns how many items it covered, 0 when they are to be drawn live.
    size_t DrawStill(const Camera& camera, RenderBackend& backend);

    struct StillDraw {
        const Image* image = nullptr;
        uint64_t uid = 0, version = 0;
        bool shown = false;
        ImageDraw draw;
    };

    std::unique_ptr<RenderBackend> backend_;
    bool drawing_ = true;
    uint64_t framesDrawn_ = 0;
    std::vector<WorldItem> items_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<glm::vec2> path_;
    std::vector<StillDraw> still_, stillKept_;
    glm::ivec2 stillCanvas_{0, 0};
    Color stillClear_;
    uint64_t stillRedraws_ = 0;
};

}  // namespace lumo
