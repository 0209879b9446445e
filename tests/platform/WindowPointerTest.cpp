#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/RenderSystem.h"
#include "platform/SdlEventSystem.h"
#include "platform/SdlWindowBackend.h"
#include "platform/UiElement.h"
#include "support/EngineFixture.h"
#include "support/TestSdl.h"

namespace lumo::test {
namespace {

// A real window on SDL's dummy video driver, so no display is needed.
class WindowPointerTest : public EngineTest {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) oldDriver_ = old;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SdlWindowBackend::Options o;
        o.width = 720;  // 4:3: a 1440 x 1920 canvas at half scale
        o.height = 960;
        o.vsync = false;
        window_ = engine.GetOrAddSystem<RenderSystem>().SetBackend(std::make_unique<SdlWindowBackend>(o));
        if (!window_->ok()) GTEST_SKIP() << "no dummy window: " << TestSdl::Get().error();
        engine.AddSystem(std::make_unique<SdlEventSystem>(window_));
        engine.SyncScreen();
    }
    void TearDown() override {
        engine.GetOrAddSystem<RenderSystem>().SetBackend(std::unique_ptr<RenderBackend>());
        if (oldDriver_)
            setenv("SDL_VIDEODRIVER", oldDriver_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    // A press at a window pixel, as the window would report it; returns where the game saw it.
    glm::vec2 PressAt(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = window_->windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = x;
        e.button.y = y;
        TestSdl::Get().PushEvent(&e);
        Frames(1);
        // SDL maps the event onto the canvas in place: the release starts again from window pixels.
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        TestSdl::Get().PushEvent(&e);
        Frames(1);
        return engine.input().pointerPosition();
    }

    SdlWindowBackend* window_ = nullptr;
    std::optional<std::string> oldDriver_;
};

TEST_F(WindowPointerTest, PressesOnAWideWindowLandOnTheCanvasPixelsUnderThem) {
    ASSERT_EQ(engine.screen().canvasSize(), glm::ivec2(1440, 1920));
    // A button at the canvas's left edge, left of the design area.
    auto* edge = scene().Create("edge")->AddComponent<UiElement>();
    edge->anchor = edge->pivot = {0, 0.5f};
    edge->size = {120, 200};
    struct Case {
        glm::ivec2 window;
        glm::vec2 canvas;
        bool onEdge;
    } cases[] = {
        {{360, 480}, {720, 960}, false},  // the middle
        {{10, 480}, {20, 960}, true},     // inside the left side strip
        {{700, 20}, {1400, 40}, false},
    };
    for (const Case& c : cases) {
        const glm::vec2 p = PressAt(c.window.x, c.window.y);
        EXPECT_EQ(p, c.canvas) << c.window.x << "," << c.window.y;
        EXPECT_EQ(UiElement::RaycastAt(p) == edge, c.onEdge) << c.window.x << "," << c.window.y;
    }
    // Made taller, the window gets a taller canvas and presses follow it.
    TestSdl::Get().SetWindowSize(window_->window(), 540, 1200);
    Frames(1);
    ASSERT_EQ(engine.screen().canvasSize(), glm::ivec2(1080, 2400));
    EXPECT_EQ(PressAt(270, 1190), glm::vec2(540, 2380));
}

}  // namespace
}  // namespace lumo::test
