/*
 * Checks how the camera and the layout components respond to the shape of the screen. A size
 * arrives either straight through UICamera::Fit() or through a ScreenOfSize backend, which the
 * engine picks up when it syncs or runs a frame. The camera scales the design field to fit, then
 * tells its listeners, and the cover bars and refined elements resize from that. The tall-screen
 * adjuster instead looks at the shape once, when it starts. Within a test the sizes are applied to
 * the same objects one after another, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/UiElement.h"
#include "support/EngineFixture.h"
#include "support/ScreenOfSize.h"
#include "ui/CanvasRefiner.h"
#include "ui/Cover.h"
#include "ui/TallScreen.h"
#include "ui/TallScreenAdjuster.h"
#include "ui/UICamera.h"

namespace lumo::test {
namespace {

class ScreenFittingTest : public EngineTest {
protected:
    // This initialiser runs while the fixture is constructed, after the EngineTest base but before
    // SetUp(), so scene() has to work by then. Each test gets a camera of its own.
    UICamera* camera = scene().Create("UICamera")->AddComponent<UICamera>();
};

// One fitting and its expected result. The min and max values and the virtual sizes are in design
// pixels; orthographicSize, width and height are half extents in world units, at 100 pixels per
// unit. The virtual size covers the whole screen, while width and height stop at the maximum: a
// 1080 x 2920 screen gives orthographicSize 2920 / 200 = 14.6 but height 2520 / 200 = 12.6.
struct CameraCase {
    const char* name;
    bool landscape;
    float minW, minH, maxW, maxH;
    glm::ivec2 screen;
    float orthographicSize, width, height, virtualWidth, virtualHeight;
};

// The minimum field always has to fit whole, so the tighter side sets the scale. For landscape
// 1440 x 1080 against 1920 x 1080 that is the width: 1920 / 1440 = 1.333, which makes the virtual
// size 1920 x 1440 and orthographicSize 7.2. The height in play stays 1080 / 200 = 5.4, because
// the maximum height is 1080.
TEST_F(ScreenFittingTest, TheCameraKeepsTheDesignFieldInViewAtEveryShape) {
    const CameraCase cases[] = {
        // The game's portrait fitter: one width, the height free from 16:9 to 21:9.
        {"design size", false, 1080, 1920, 1080, 2520, {1080, 1920}, 9.6f, 5.4f, 9.6f, 1080, 1920},
        {"half the pixels", false, 1080, 1920, 1080, 2520, {540, 960}, 9.6f, 5.4f, 9.6f, 1080, 1920},
        {"wider", false, 1080, 1920, 1080, 2520, {1440, 1920}, 9.6f, 5.4f, 9.6f, 1440, 1920},
        {"taller", false, 1080, 1920, 1080, 2520, {1080, 2400}, 12.f, 5.4f, 12.f, 1080, 2400},
        {"taller than the range",
         false,
         1080,
         1920,
         1080,
         2520,
         {1080, 2920},
         14.6f,
         5.4f,
         12.6f,
         1080,
         2920},
        // A range of widths: the height holds.
        {"portrait by height", false, 1080, 1920, 1440, 1920, {1440, 1920}, 9.6f, 7.2f, 9.6f, 1440, 1920},
        // Landscape, widths from 16:9 to 64:27 over one height.
        {"landscape design", true, 1920, 1080, 2560, 1080, {1920, 1080}, 5.4f, 9.6f, 5.4f, 1920, 1080},
        {"landscape 4:3", true, 1920, 1080, 2560, 1080, {1440, 1080}, 7.2f, 9.6f, 5.4f, 1920, 1440},
        {"landscape wide", true, 1920, 1080, 2560, 1080, {2560, 1080}, 5.4f, 12.8f, 5.4f, 2560, 1080},
    };
    int raised = 0;
    camera->AddScreenSizeListener(camera, [&] { ++raised; });
    for (const CameraCase& c : cases) {
        camera->landscape = c.landscape;
        camera->minWidth = c.minW;
        camera->minHeight = c.minH;
        camera->maxWidth = c.maxW;
        camera->maxHeight = c.maxH;
        const int before = raised;
        camera->Fit(c.screen.x, c.screen.y);
        // Exactly one notice per fit, even for "half the pixels", where the virtual size comes out
        // the same as in the case before.
        EXPECT_EQ(raised, before + 1) << c.name;
        EXPECT_NEAR(engine.camera().orthographicSize, c.orthographicSize, 1e-4f) << c.name;
        EXPECT_NEAR(camera->GetWidth(), c.width, 1e-4f) << c.name;
        EXPECT_NEAR(camera->GetHeight(), c.height, 1e-4f) << c.name;
        // These are pixels in the thousands. Neighbouring floats near 2400 lie about 0.00024
        // apart, so the 1e-4 used for world units would be too strict here.
        EXPECT_NEAR(camera->virtualWidth, c.virtualWidth, 0.05f) << c.name;
        EXPECT_NEAR(camera->virtualHeight, c.virtualHeight, 0.05f) << c.name;
        EXPECT_EQ(glm::ivec2(camera->screenWidth, camera->screenHeight), c.screen) << c.name;
    }
}

TEST_F(ScreenFittingTest, AMinimisedScreenChangesNothingAndTheCameraRefitsWhenItComesBack) {
    // A tall fit first, so the values that must survive (12 and 2400) differ from those of the
    // design size, and a fall back to the design size would show.
    camera->Fit(1080, 2400);
    int raised = 0;
    camera->AddScreenSizeListener(camera, [&] { ++raised; });
    // One zero side is enough for the fit to be ignored, including the stored screen size.
    for (glm::ivec2 gone : {glm::ivec2{0, 0}, glm::ivec2{0, 1920}, glm::ivec2{1080, 0}}) {
        camera->Fit(gone.x, gone.y);
        EXPECT_EQ(raised, 0) << gone.x << "x" << gone.y;
        EXPECT_FLOAT_EQ(engine.camera().orthographicSize, 12.f);
        EXPECT_FLOAT_EQ(camera->virtualHeight, 2400);
        EXPECT_EQ(camera->screenWidth, 1080);
    }
    // Through the engine: a window that goes to 0 x 0 and comes back wider.
    ScreenOfSize& screen = ScreenOfSize::On(engine, {1080, 1920});
    Frames(1);
    EXPECT_FLOAT_EQ(camera->virtualHeight, 1920);
    // The change to the design size may raise the listener too, so the later checks count from
    // here.
    const int afterDesign = raised;
    screen.size = {0, 0};
    Frames(3);
    EXPECT_EQ(raised, afterDesign);
    // 960 pixels stand for 1920 design pixels, a scale of 2, so the virtual width is 720 * 2 =
    // 1440 and orthographicSize is 1920 / 200 = 9.6.
    screen.size = {720, 960};
    Frames(1);
    EXPECT_EQ(raised, afterDesign + 1);
    EXPECT_FLOAT_EQ(camera->virtualWidth, 1440);
    EXPECT_FLOAT_EQ(engine.camera().orthographicSize, 9.6f);
    // The world and the canvas keep one scale: 100 pixels per unit.
    EXPECT_FLOAT_EQ(engine.camera().pixelsPerUnit(), 100.f);
}

// The ratio is height over width, held as whole hundredths so that the comparison is exact: 200
// counts as tall and 199 does not. A width of 0 gives 0 instead of a division.
TEST(TallScreen, TheRatioRoundsToTwoDecimalsWithTiesToEven) {
    struct Case {
        int w, h, hundredths;
        bool tall;
    } cases[] = {
        {1080, 2160, 200, true},  {1080, 2159, 200, true},  // 1.9991 rounds up
        {1080, 2150, 199, false},                           // 1.9907
        {400, 798, 200, true},                              // 1.995: the tie goes to the even 2.00
        {400, 802, 200, true},                              // 2.005: the tie goes to the even 2.00, not 2.01
        {1080, 1920, 178, false}, {1080, 2520, 233, true},
        {0, 1920, 0, false},  // a minimised window is not tall
        {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TallScreen::RatioHundredths(c.w, c.h), c.hundredths) << c.w << "x" << c.h;
        EXPECT_EQ(TallScreen::Is(c.w, c.h), c.tall) << c.w << "x" << c.h;
    }
}

TEST_F(ScreenFittingTest, CoverBarsShowWhereTheScreenReachesBeyondTheLayoutArea) {
    auto bar = [&](const char* name) {
        auto* e = scene().Create(name)->AddComponent<UiElement>();
        // With no width of its own, a side bar is narrower than any margin, which brings out the
        // case where it takes the margin's width.
        e->size = {0, 100};
        return e;
    };
    UiElement *left = bar("left"), *right = bar("right"), *above = bar("above"), *below = bar("below");
    auto* cover = scene().Create("Cover")->AddComponent<Cover>();
    cover->left = left;
    cover->right = right;
    cover->above = above;
    cover->below = below;
    // It starts on a wide screen: side margins of 180, and the bars (0 wide) take that width.
    ScreenOfSize::On(engine, {720, 960});
    camera->UpdateCamera();
    Frames(1);
    EXPECT_TRUE(left->gameObject()->activeSelf());
    EXPECT_FALSE(below->gameObject()->activeSelf());
    EXPECT_NEAR(left->size.x, 180, 0.01f);
    EXPECT_NEAR(right->size.x, 180, 0.01f);
    struct Case {
        const char* name;
        glm::ivec2 screen;
        bool sides, above, below;
        float barWidth;  // of the side bars while they show
    } cases[] = {
        // The bars are already at least as wide as the new margin: they take the wide width.
        {"side margins of 60", {1200, 1920}, true, false, false, 800},
        {"the design area", {1080, 1920}, false, false, false, 0},
        {"a vertical margin of 200", {1080, 2920}, false, false, true, 0},
        {"a vertical margin of 340", {1080, 3200}, false, true, true, 0},
        {"side margins of 180 again", {1440, 1920}, true, false, false, 800},
        // Margins wider than the bars: the bars take the margin again.
        {"a landscape screen", {1920, 1080}, true, false, false, 1166.67f},
    };
    // Bar widths carry over from case to case, so the order matters: the 180 left from the start
    // exceeds the margin of 60, which selects 800. On the landscape screen the virtual width is
    // 1920 * 1920 / 1080 = 3413.33, so the margin is (3413.33 - 1080) / 2 = 1166.67, more than
    // 800. No frame runs in between; the bars must follow within Fit().
    for (const Case& c : cases) {
        camera->Fit(c.screen.x, c.screen.y);
        EXPECT_EQ(left->gameObject()->activeSelf(), c.sides) << c.name;
        EXPECT_EQ(right->gameObject()->activeSelf(), c.sides) << c.name;
        EXPECT_EQ(above->gameObject()->activeSelf(), c.above) << c.name;
        EXPECT_EQ(below->gameObject()->activeSelf(), c.below) << c.name;
        if (c.sides) {
            EXPECT_NEAR(left->size.x, c.barWidth, 0.01f) << c.name;
            EXPECT_NEAR(right->size.x, c.barWidth, 0.01f) << c.name;
        }
        EXPECT_EQ(above->size.y, 100) << c.name;  // the heights are the designer's
    }
}

TEST_F(ScreenFittingTest, RefinedElementsTakeTheWholeScreenOrTheLayoutAreaAndFollowANewCamera) {
    auto refined = [&](bool full) {
        GameObject* o = scene().Create(full ? "full" : "area");
        auto* e = o->AddComponent<UiElement>();
        o->AddComponent<CanvasRefiner>()->isFullScreen = full;
        return e;
    };
    UiElement *full = refined(true), *area = refined(false), *backdrop = refined(true);
    backdrop->size = {540, 960};
    // With proportions kept, the larger of the two ratios is used so that no edge is left bare:
    // 1440 / 540 = 2.667 beats 1920 / 960 = 2, giving 1440 x 2560.
    backdrop->gameObject()->GetComponent<CanvasRefiner>()->keepProportions = true;
    ScreenOfSize& screen = ScreenOfSize::On(engine, {720, 960});
    Frames(1);  // the camera refits to the wide canvas; the refiners start and take it
    EXPECT_EQ(full->size, glm::vec2(1440, 1920));
    EXPECT_NEAR(area->size.y, 1920, 0.01f);
    EXPECT_EQ(area->size.x, 1080);
    EXPECT_NEAR(backdrop->size.x, 1440, 0.01f);  // its shape kept, the width covered
    EXPECT_NEAR(backdrop->size.y, 2560, 0.01f);
    // The refiners have to resize inside this call, as no frame runs before the checks. For the
    // backdrop the height now decides: 2920 / 960 = 3.042, so it becomes 1642.5 wide.
    camera->Fit(1080, 2920);  // beyond the camera's range: the area stops at 9:21
    EXPECT_EQ(full->size, glm::vec2(1080, 2920));
    EXPECT_EQ(area->size, glm::vec2(1080, 2520));
    EXPECT_NEAR(backdrop->size.x, 540 * 2920.f / 960, 0.01f);  // the height covered
    EXPECT_NEAR(backdrop->size.y, 2920, 0.01f);
    screen.size = {540, 1200};
    Frames(1);
    EXPECT_EQ(full->size, glm::vec2(1080, 2400));
    EXPECT_EQ(area->size, glm::vec2(1080, 2400));
    // Refiners that live on follow the next scene's camera.
    scene().Destroy(camera->gameObject());
    screen.size = {1200, 1920};
    Frames(1);
    EXPECT_EQ(full->size, glm::vec2(1080, 2400));  // no camera: nothing to follow
    scene().Create("next")->AddComponent<UICamera>();
    Frames(1);
    EXPECT_EQ(full->size, glm::vec2(1200, 1920));
    EXPECT_NEAR(area->size.y, 1920, 0.01f);
}

TEST_F(ScreenFittingTest, TheAdjusterMovesAndScalesOnTallScreensOnly) {
    struct Case {
        glm::ivec2 screen;
        glm::vec2 position, scale;
    } cases[] = {
        {{1080, 1920}, {0, 0}, {1.2f, 1.1f}},
        {{1080, 2160}, {1, 120}, {1.1f, 1.3f}},
    };
    ScreenOfSize& screen = ScreenOfSize::On(engine, {1080, 1920});
    for (const Case& c : cases) {
        screen.size = c.screen;
        // The canvas is refitted before the logo exists, so the adjuster starts on this case's
        // shape.
        engine.SyncScreen();
        GameObject* o = scene().Create("logo");
        auto* e = o->AddComponent<UiElement>();
        auto* adjuster = o->AddComponent<TallScreenAdjuster>();
        adjuster->tallPosition = glm::vec2(1, 120);
        // On a tall screen both changes add to the starting scale of 1: x is 1 + 0.2 - 0.1 = 1.1
        // and y is 1 + 0.1 + 0.2 = 1.3. Otherwise only scaleChange counts, and the position stays.
        adjuster->tallScaleChange = {-0.1f, 0.2f};
        adjuster->scaleChange = {0.2f, 0.1f};
        Frames(1);
        EXPECT_EQ(e->position, c.position) << c.screen.y;
        EXPECT_NEAR(o->transform().localScale.x, c.scale.x, 1e-5f) << c.screen.y;
        EXPECT_NEAR(o->transform().localScale.y, c.scale.y, 1e-5f) << c.screen.y;
        Frames(1);  // once, at start-up
        // A second application would show here as 1.4 instead of 1.2 on the first screen.
        EXPECT_NEAR(o->transform().localScale.x, c.scale.x, 1e-5f) << c.screen.y;
    }
}

}  // namespace
}  // namespace lumo::test
