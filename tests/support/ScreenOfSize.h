#pragma once
#include <memory>

#include "platform/Engine.h"
#include "platform/NullRenderBackend.h"
#include "platform/RenderSystem.h"

namespace lumo::test {

// A backend without pixels that stands for a screen of any size (0 x 0: a minimised window), so a
// headless engine fits its canvas as a window of that shape would. It keeps the canvas it was given.
class ScreenOfSize : public NullRenderBackend {
public:
    glm::ivec2 size{1080, 1920};
    glm::ivec2 canvas{0, 0};
    glm::ivec2 outputSize() const override { return size; }
    void SetCanvasSize(glm::ivec2 c) override { canvas = c; }

    // Installs one on `engine` and fits the canvas to it now.
    static ScreenOfSize& On(Engine& engine, glm::ivec2 size) {
        auto* s = engine.GetOrAddSystem<RenderSystem>().SetBackend(std::make_unique<ScreenOfSize>());
        s->size = size;
        engine.SyncScreen();
        return *s;
    }
};

}  // namespace lumo::test
