/*
 * Checks how a screen's pixel size becomes a canvas and how that canvas reaches the camera, the
 * backend, UI layout and scripted input. The 1080 x 1920 design area is the fixed reference
 * throughout: the canvas is never smaller, and whatever it has beyond that is split evenly around
 * the area. The first test resizes a bare Screen. The others put a ScreenOfSize backend on the
 * fixture's engine, change its size field, and let the engine pick the change up in a frame or
 * through SyncScreen.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ScriptedInput.h"
#include "platform/UiElement.h"
#include "support/EngineFixture.h"
#include "support/ScreenOfSize.h"

namespace lumo::test {
namespace {

// One canvas side stays at its design length while the other grows with the screen's shape, up to
// 1440 wide or 2520 high. A 540 x 1200 screen scales by 1080 / 540 = 2 to a height of 2400, and
// the 480 extra rows put the design area at y = 240.
TEST(Screen, TheCanvasFollowsTheScreensShapeWithinTheRangeAndKeepsTheDesignAreaCentred) {
    struct Case {
        glm::ivec2 screen, canvas;
        glm::vec2 designOrigin;
    } cases[] = {
        {{1080, 1920}, {1080, 1920}, {0, 0}},
        {{540, 960}, {1080, 1920}, {0, 0}},      // the same shape, fewer pixels
        {{1200, 1920}, {1200, 1920}, {60, 0}},   // a little wider
        {{720, 960}, {1440, 1920}, {180, 0}},    // 4:3, the widest
        {{540, 1200}, {1080, 2400}, {0, 240}},   // taller
        {{1080, 2520}, {1080, 2520}, {0, 300}},  // 9:21, the tallest
        {{1080, 3000}, {1080, 2520}, {0, 300}},  // taller still: bars above and below
        {{1920, 1080}, {1440, 1920}, {180, 0}},  // landscape: bars at the sides
        {{1000, 1000}, {1440, 1920}, {180, 0}},
        {{1, 1}, {1440, 1920}, {180, 0}},
    };
    for (const Case& c : cases) {
        // A new Screen for each row, so no row starts from the size the previous one left.
        Screen s;
        EXPECT_TRUE(s.Resize(c.screen.x, c.screen.y));
        EXPECT_EQ(s.canvasSize(), c.canvas) << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(s.designArea(), (RectF{c.designOrigin.x, c.designOrigin.y, 1080, 1920}))
            << c.screen.x << "x" << c.screen.y;
    }
}

class ScreenFitTest : public EngineTest {};

TEST_F(ScreenFitTest, AMinimisedWindowChangesNothingAndItsSizeIsReadAgainWhenItComesBack) {
    ScreenOfSize& backend = ScreenOfSize::On(engine, {540, 1200});
    EXPECT_EQ(backend.canvas, glm::ivec2(1080, 2400));
    EXPECT_EQ(engine.camera().pixelHeight, 2400);
    // Taken once the first size has settled; an unchanged version below shows that the unusable
    // sizes did not count as a canvas change.
    const uint64_t version = engine.screen().canvasVersion();
    // One side at zero is enough to make a size unusable, and so are negative sides.
    for (glm::ivec2 gone : {glm::ivec2{0, 0}, glm::ivec2{0, 1200}, glm::ivec2{540, 0}, glm::ivec2{-1, -1}}) {
        backend.size = gone;
        Frames(1);
        EXPECT_EQ(engine.screen().canvasSize(), glm::ivec2(1080, 2400)) << gone.x << "x" << gone.y;
        EXPECT_EQ(engine.screen().width(), 540);
        EXPECT_EQ(engine.screen().canvasVersion(), version);
        EXPECT_EQ(engine.camera().pixelWidth, 1080);
    }
    // A different shape from the one before, so values left over from 1080 x 2400 would fail every
    // check below.
    backend.size = {720, 960};
    Frames(1);
    EXPECT_EQ(engine.screen().canvasSize(), glm::ivec2(1440, 1920));
    EXPECT_EQ(backend.canvas, glm::ivec2(1440, 1920));
    EXPECT_EQ(engine.camera().pixelWidth, 1440);
    EXPECT_EQ(engine.camera().pixelHeight, 1920);
}

TEST_F(ScreenFitTest, RootElementsLayOutAgainstTheWholeCanvasAndFillingOnesCoverIt) {
    struct Case {
        const char* name;
        glm::ivec2 screen;
        glm::vec2 anchor, pivot, position;
        bool fill;
        // Without fill, the corner is anchor x canvas + position - pivot x size. For the bottom
        // row that is x = 540 - 100 = 440 and y = 2400 - 20 - 100 = 2280. With fill, the rect is
        // the whole canvas and the position, such as {30, 30}, and the size are ignored.
        RectF rect;
    } cases[] = {
        {"top of a tall canvas", {1080, 2400}, {0.5f, 0}, {0.5f, 0}, {0, 20}, false, {440, 20, 200, 100}},
        {"bottom of a tall canvas",
         {1080, 2400},
         {0.5f, 1},
         {0.5f, 1},
         {0, -20},
         false,
         {440, 2280, 200, 100}},
        {"middle of a tall canvas",
         {1080, 2400},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         false,
         {440, 1150, 200, 100}},
        {"left of a wide canvas", {1440, 1920}, {0, 0.5f}, {0, 0.5f}, {10, 0}, false, {10, 910, 200, 100}},
        {"right of a wide canvas", {1440, 1920}, {1, 0}, {1, 0}, {0, 0}, false, {1240, 0, 200, 100}},
        {"filling a tall canvas", {1080, 2400}, {0, 0}, {0, 0}, {30, 30}, true, {0, 0, 1080, 2400}},
        {"filling a wide canvas", {1440, 1920}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, true, {0, 0, 1440, 1920}},
        {"filling the design canvas",
         {1080, 1920},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         true,
         {0, 0, 1080, 1920}},
    };
    ScreenOfSize& backend = ScreenOfSize::On(engine, {1080, 1920});
    for (const Case& c : cases) {
        backend.size = c.screen;
        // Applies the new size without running a frame, so the rects below are already worked out
        // against this row's canvas.
        engine.SyncScreen();
        auto* e = scene().Create(c.name)->AddComponent<UiElement>();
        e->anchor = c.anchor;
        e->pivot = c.pivot;
        e->position = c.position;
        e->size = {200, 100};
        e->fillParent = c.fill;
        EXPECT_EQ(e->ScreenRect(), c.rect) << c.name;
        // A child in the bottom-right corner of its parent.
        auto* child = scene().Create("child", e->gameObject())->AddComponent<UiElement>();
        // In the filling rows this also shows that children lay out against the filled rect, not
        // against the 200 x 100 in the parent's size.
        child->anchor = child->pivot = {1, 1};
        child->size = {10, 10};
        EXPECT_EQ(child->ScreenRect().max(), c.rect.max()) << c.name;
        scene().Destroy(e->gameObject());
        Frames(1);
    }
}

TEST_F(ScreenFitTest, ScriptedPositionsAreDesignAreaPixelsOnACanvasOfAnyShape) {
    ScreenOfSize::On(engine, {720, 960});  // a 1440 x 1920 canvas: the design area starts at x = 180
    auto& script = engine.GetOrAddSystem<ScriptedInput>();
    script.Down({540, 960}, ScriptedInput::Frame(1));
    Frames(1);
    // The script's x = 540 is shifted by the design area's origin, 540 + 180 = 720; y stays at 960
    // because this canvas is exactly 1920 high.
    EXPECT_EQ(engine.input().pointerPosition(), glm::vec2(720, 960));
    // The world's centre is the design area's centre, and a world point's script position taps it.
    EXPECT_EQ(ScriptedInput::ScreenPoint({0, 0, 0}), glm::vec2(540, 960));
    // The camera answers in canvas pixels, so its x is 180 more than ScreenPoint's for the same
    // world point.
    EXPECT_EQ(engine.camera().WorldToScreenPoint({0, 0, 0}), glm::vec3(720, 960, 10));
}

}  // namespace
}  // namespace lumo::test
