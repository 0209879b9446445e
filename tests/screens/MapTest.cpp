#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/RenderSystem.h"
#include "platform/Scene.h"
#include "platform/SdlEventSystem.h"
#include "platform/SdlWindowBackend.h"
#include "platform/UiElement.h"
#include "platform/UrlOpener.h"
#include "progress/CPlayerPrefs.h"
#include "progress/LevelController.h"
#include "progress/Utils.h"
#include "scenes/LevelScene.h"
#include "scenes/MapScene.h"
#include "scenes/SceneNames.h"
#include "scenes/ServiceObject.h"
#include "screens/DialogController.h"
#include "screens/EchMap.h"
#include "screens/LevelButton.h"
#include "screens/MapController.h"
#include "screens/RateDialog.h"
#include "services/StorePage.h"
#include "support/ScopedPrefs.h"
#include "support/ScopedSettings.h"
#include "support/ScreenOfSize.h"
#include "support/TempDir.h"
#include "support/TestSdl.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "util/CUtils.h"
#include "util/ScreenFader.h"

namespace lumo::test {
namespace {

constexpr const char* kRateUrl = "https://store.example.org/lumo";
constexpr const char* kDeveloperUrl = "https://store.example.org/developer";

// The real map scene over a folder of our own level records (only their names count on the map),
// with home and level scenes that only count how often they were built.
class MapTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        UrlOpener::ClearOpened();
        LevelScene::recordsFolder = records.path();
        engine.RegisterScene(SceneNames::MAP, [](Scene& s) {
            ServiceObject::Ensure(s);
            MapScene::Build(s);
        });
        for (const char* name : {SceneNames::HOME, SceneNames::LEVEL})
            engine.RegisterScene(name, [this, name](Scene& s) {
                ServiceObject::Ensure(s);
                ++built[name];
            });
    }
    void TearDown() override {
        LevelScene::recordsFolder.clear();
        UrlOpener::ClearOpened();
    }

    void Records(int count) {
        for (int level = 1; level <= count; ++level)
            WriteBytes(records.File("Level_" + std::to_string(level) + ".json"), "{}");
    }
    // Opens the map with `unlocked` as the unlock mark and the given best stars from level 1 on.
    void Open(int unlocked, const std::vector<int>& stars = {}) {
        LevelController::SetUnlockLevel(unlocked);
        for (size_t i = 0; i < stars.size(); ++i)
            CPlayerPrefs::SetInt(LevelController::NumStarKey(int(i) + 1), stars[i]);
        engine.LoadSceneNow(SceneNames::MAP);
        Frames(2);
        ASSERT_NE(map(), nullptr);
    }
    MapController* map() { return scene().FindObjectOfType<MapController>(); }
    ScrollView* scroll() { return map()->scrollView.get(); }
    LevelButton* LevelAt(int level) { return map()->levelButtons.at(size_t(level - 1)).get(); }
    UiElement* Element(int level) { return LevelAt(level)->gameObject()->GetComponent<UiElement>(); }
    bool InView(int level) {
        const RectF view = scroll()->element()->ScreenRect(), r = Element(level)->ScreenRect();
        return view.Contains(r.center());
    }
    // Brings a button into view so it sets itself up.
    LevelButton* Look(int level) {
        scroll()->CenterOn(*Element(level));
        Frames(1);
        return LevelAt(level);
    }
    void Back() {
        engine.input().PushBack();
        Frames(1);
    }
    void Press(int level) { Tap(Element(level)->ScreenRect().center()); }
    Dialog* CurrentDialog() {
        DialogController* d = DialogController::instance.get();
        return d ? d->current() : nullptr;
    }
    bool RateOffered() {
        Dialog* d = CurrentDialog();
        return d && d->dialogType == DialogType::Rate;
    }

    ScopedPrefs prefs;
    TempDir records;
    std::map<std::string, int> built;
};

// The map at a window shape, as a player sees it.
class MapFitTest : public MapTest {
protected:
    RectF Canvas() {
        const glm::vec2 c(engine.screen().canvasSize());
        return {0.f, 0.f, c.x, c.y};
    }
    std::vector<RectF> ContentItems(const std::string& name) {
        std::vector<RectF> out;
        for (Transform* t : scroll()->content->gameObject()->transform().children())
            if (t->gameObject()->name == name)
                out.push_back(t->gameObject()->GetComponent<UiElement>()->ScreenRect());
        return out;
    }
    // The view covers the canvas; ground lies under every pixel of it; the path keeps to the middle;
    // the level in focus is whole in the view, below the top bar; the bar keeps to the canvas's top.
    void ExpectFitted(int focused) {
        const RectF canvas = Canvas();
        EXPECT_EQ(scroll()->element()->ScreenRect(), canvas);
        const RectF content = scroll()->content->ScreenRect();
        EXPECT_EQ(content.w, canvas.w);
        EXPECT_LE(content.y, 0.f);
        EXPECT_GE(content.max().y, canvas.h);
        const float offset = scroll()->scrollOffset().y;
        EXPECT_GE(offset, 0.f);
        EXPECT_LE(offset, scroll()->maxOffset().y);

        std::vector<RectF> ground = ContentItems("Ground");
        std::sort(ground.begin(), ground.end(), [](const RectF& a, const RectF& b) { return a.y < b.y; });
        float covered = 0;  // down from the canvas's top edge
        for (const RectF& g : ground) {
            if (g.max().y <= 0 || g.y >= canvas.h) continue;
            EXPECT_LE(g.y, covered) << "a gap in the ground at " << covered;
            EXPECT_LE(g.x, 0.f);
            EXPECT_GE(g.max().x, canvas.w);
            covered = std::max(covered, g.max().y);
        }
        EXPECT_GE(covered, canvas.h) << "ground under the whole view";

        for (const Ref<LevelButton>& b : map()->levelButtons) {
            const RectF r = b->gameObject()->GetComponent<UiElement>()->ScreenRect();
            if (r.Overlaps(canvas)) EXPECT_NEAR(r.center().x, canvas.w / 2, 300.f + 0.5f) << b->level;
        }
        const RectF level = Element(focused)->ScreenRect();
        EXPECT_GE(level.y, MapScene::TOP_BAR_HEIGHT) << "level " << focused << " under the top bar";
        EXPECT_LE(level.max().y, canvas.h) << "level " << focused << " below the view";

        EXPECT_EQ(scene().Find("Back")->GetComponent<UiElement>()->ScreenRect().center(),
                  glm::vec2(100.f, MapScene::TOP_BAR_HEIGHT / 2));
        const RectF plaque = scene().Find("Plaque")->GetComponent<UiElement>()->ScreenRect();
        EXPECT_EQ(plaque.center(), glm::vec2(canvas.w / 2, MapScene::TOP_BAR_HEIGHT / 2));
    }
};

// The three shapes the canvas takes (the design, 4:3, 9:21), for a short map that is no taller than
// a tall view and a long one scrolled to its bottom, its middle and its top.
TEST_F(MapFitTest, TheMapFillsTheCanvasAtEveryShape) {
    ScopedSettings settings(kRateUrl, kDeveloperUrl);
    struct Case {
        int records, unlocked, focused;
    };
    const std::vector<Case> cases{{8, 1, 1}, {8, 8, 8}, {200, 1, 1}, {200, 93, 93}, {200, 201, 200}};
    for (glm::ivec2 shape : {glm::ivec2{1080, 1920}, glm::ivec2{1440, 1920}, glm::ivec2{1080, 2520}})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y) + ", " +
                         std::to_string(c.records) + " records, unlock mark " + std::to_string(c.unlocked));
            TempDir folder;
            LevelScene::recordsFolder = folder.path();
            for (int level = 1; level <= c.records; ++level)
                WriteBytes(folder.File("Level_" + std::to_string(level) + ".json"), "{}");
            ScreenOfSize::On(engine, shape);
            Open(c.unlocked);
            ASSERT_EQ(Canvas(), (RectF{0.f, 0.f, float(shape.x), float(shape.y)}));
            ExpectFitted(c.focused);
            const RectF canvas = Canvas();
            if (c.unlocked == 1)
                EXPECT_FLOAT_EQ(canvas.h - Element(1)->ScreenRect().center().y, MapScene::BOTTOM_MARGIN)
                    << "level 1 near the bottom edge";
            for (const char* name : {"Rate", "MoreGames"}) {
                const RectF r = scene().Find(name)->GetComponent<UiElement>()->ScreenRect();
                EXPECT_LE(r.max().y, canvas.h) << name;
                EXPECT_GE(r.y, canvas.h - 200.f) << name << " along the bottom edge";
            }
            // Each side strip of a wide window shows decorations wherever the map is scrolled.
            if (shape.x > 1080 && c.records == 200) {
                int left = 0, right = 0;
                for (const RectF& d : ContentItems("Decoration")) {
                    if (!d.Overlaps(canvas)) continue;
                    left += d.center().x < 180.f;
                    right += d.center().x > canvas.w - 180.f;
                }
                EXPECT_GE(left, 2);
                EXPECT_GE(right, 2);
            }
        }
}

// A window resized while the map is open: the map refits each time. Until the player moves it, the
// next level to play keeps its place (30 % of the view above the bottom); once moved, what is in the
// middle of the view stays there. A short map grows with a tall view, level 1 at its bottom.
TEST_F(MapFitTest, AResizeWhileOpenRefitsTheMap) {
    Records(200);
    ScreenOfSize& screen = ScreenOfSize::On(engine, {1080, 1920});
    Open(93);
    const std::vector<glm::ivec2> windows{{720, 960}, {540, 1260}, {1080, 1920}, {1200, 2800}};
    for (glm::ivec2 window : windows) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        screen.size = window;
        Frames(1);
        ExpectFitted(93);
        EXPECT_NEAR(Element(93)->ScreenRect().center().y, 0.7f * Canvas().h, 0.5f);
    }
    // Towards level 1: the map moves up the view.
    const float before = Element(93)->ScreenRect().center().y;
    Move({540.f, 1200.f});
    for (int i = 0; i < 4; ++i) Wheel(-1.f);
    ASSERT_FLOAT_EQ(Element(93)->ScreenRect().center().y, before - 4 * scroll()->wheelStep);
    const float fromMiddle = Element(93)->ScreenRect().center().y - Canvas().h / 2;
    for (glm::ivec2 window : windows) {
        SCOPED_TRACE("moved, " + std::to_string(window.x) + "x" + std::to_string(window.y));
        screen.size = window;
        Frames(1);
        ExpectFitted(93);
        EXPECT_NEAR(Element(93)->ScreenRect().center().y - Canvas().h / 2, fromMiddle, 0.5f);
    }

    TempDir shortMap;
    LevelScene::recordsFolder = shortMap.path();
    for (int level = 1; level <= 8; ++level)
        WriteBytes(shortMap.File("Level_" + std::to_string(level) + ".json"), "{}");
    screen.size = {1080, 1920};
    Open(1);
    EXPECT_GT(scroll()->maxOffset().y, 0.f) << "taller than the design view";
    screen.size = {540, 1260};
    Frames(1);
    ExpectFitted(1);
    EXPECT_EQ(scroll()->maxOffset().y, 0.f);
    EXPECT_FLOAT_EQ(Canvas().h - Element(1)->ScreenRect().center().y, MapScene::BOTTOM_MARGIN);
}

using MapLayoutTest = MapTest;

// What each button shows, for unlock marks around the milestones: the highlight only on the mark
// (never on a multiple of ten), stars only below the mark, locks above it.
TEST_F(MapLayoutTest, ButtonsShowStarsLocksAndTheHighlightByTheUnlockMark) {
    Records(25);
    struct Case {
        int unlocked;
        std::vector<int> stars;  // best stars from level 1 on
        int highlighted;         // 0: none
    };
    const std::vector<Case> cases{
        {1, {}, 1},
        {11, {3, 2, 1, 0, 3, 3, 2, 2, 1, 2}, 11},
        {20, std::vector<int>(19, 3), 0},
        {21, std::vector<int>(20, 1), 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unlock mark " + std::to_string(c.unlocked));
        prefs.store().DeleteAll();
        CPlayerPrefs::ResetSwitches();
        Open(c.unlocked, c.stars);
        EXPECT_TRUE(InView(std::min(c.unlocked, 25))) << "the next level is in view at once";
        for (int level = 1; level <= 25; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            LevelButton* b = Look(level);
            ASSERT_TRUE(b->started());
            EXPECT_EQ(b->levelText->text, std::to_string(level));
            EXPECT_EQ(b->button->interactable, level <= c.unlocked);
            EXPECT_EQ(b->effect() != nullptr, level == c.highlighted);
            const int stars = level < c.unlocked ? c.stars[size_t(level - 1)] : 0;
            EXPECT_EQ(b->shownStars(), stars);
            EXPECT_EQ(b->stars->activeSelf(), level < c.unlocked);
        }
    }
}

TEST_F(MapLayoutTest, AFreshInstallOpensAtLevelOneWithOnlyItOpen) {
    Records(30);
    engine.LoadSceneNow(SceneNames::MAP);
    Frames(2);
    EXPECT_EQ(map()->unlockLevel, 1);
    EXPECT_TRUE(InView(1));
    // Level 1 is at the bottom, so the map shows its lowest part.
    EXPECT_FLOAT_EQ(scroll()->scrollOffset().y, scroll()->maxOffset().y);
    EXPECT_NE(LevelAt(1)->effect(), nullptr);
    EXPECT_TRUE(LevelAt(1)->button->interactable);
    for (int level = 2; level <= 30; ++level) EXPECT_TRUE(Look(level)->IsLocked()) << level;
}

// The map is laid out as a path upwards: each level higher on the map than the one before.
TEST_F(MapLayoutTest, LevelsClimbTheMap) {
    Records(12);
    Open(1);
    for (int level = 2; level <= 12; ++level)
        EXPECT_LT(Element(level)->position.y, Element(level - 1)->position.y) << level;
}

// More unlocked levels than buttons (a record removed, or every level won): the last button comes
// into view and no button is highlighted. A map shorter than its view shows every button unscrolled.
TEST_F(MapLayoutTest, TheScrollStaysInRangeForEveryUnlockMark) {
    struct Case {
        int records;
        int unlocked;
        int focused;      // the button brought into view
        int highlighted;  // 0: none
    };
    const std::vector<Case> cases{{30, 31, 30, 0}, {30, 500, 30, 0}, {30, 0, 1, 0},
                                  {30, -3, 1, 0},  {3, 2, 2, 2},     {3, 9, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records, unlock mark " + std::to_string(c.unlocked));
        TempDir folder;
        LevelScene::recordsFolder = folder.path();
        for (int level = 1; level <= c.records; ++level)
            WriteBytes(folder.File("Level_" + std::to_string(level) + ".json"), "{}");
        Open(c.unlocked);
        ASSERT_EQ(map()->levelButtons.size(), size_t(c.records));
        EXPECT_TRUE(InView(c.focused));
        const float offset = scroll()->scrollOffset().y;
        EXPECT_GE(offset, 0.f);
        EXPECT_LE(offset, scroll()->maxOffset().y);
        if (c.records == 3) {
            EXPECT_EQ(offset, 0.f);
            for (int level = 1; level <= 3; ++level) EXPECT_TRUE(InView(level)) << level;
        }
        for (int level = 1; level <= c.records; ++level)
            EXPECT_EQ(Look(level)->effect() != nullptr, level == c.highlighted) << level;
    }
}

// The scroll rule alone: the focus index never leaves the buttons, and the offset stays in range
// (0 when the content is shorter than the view, where the two bounds would cross).
TEST(MapScrollRule, FocusIndexAndOffsetStayInRange) {
    struct IndexCase {
        int unlock, count, index;
    };
    for (const IndexCase& c : std::vector<IndexCase>{{1, 10, 0},
                                                     {5, 10, 4},
                                                     {10, 10, 9},
                                                     {11, 10, 9},
                                                     {0, 10, 0},
                                                     {-7, 10, 0},
                                                     {3, 0, -1},
                                                     {1, 1, 0}})
        EXPECT_EQ(MapController::FocusIndex(c.unlock, c.count), c.index) << c.unlock << " of " << c.count;
    struct OffsetCase {
        float top, content, view, offset;
    };
    for (const OffsetCase& c : std::vector<OffsetCase>{
             {3000, 5000, 1000, 2300},  // 30 % of the view above its bottom edge
             {100, 5000, 1000, 0},      // near the top: the top edge
             {4900, 5000, 1000, 4000},  // near the bottom: the bottom edge
             {300, 800, 1000, 0},       // shorter than the view
             {900, 1000, 1000, 0},      // as tall as the view
         })
        EXPECT_FLOAT_EQ(MapController::FocusOffset(c.top, c.content, c.view), c.offset)
            << c.top << " in " << c.content << " seen through " << c.view;
}

// A map of many levels sets up only the buttons that come into view, and the wheel and a drag
// scroll it: the buttons they bring in set themselves up then.
TEST_F(MapLayoutTest, OnlyButtonsInViewSetThemselvesUpAndTheMapScrolls) {
    Records(200);
    Open(1);
    auto started = [&] {
        int n = 0;
        for (const Ref<LevelButton>& b : map()->levelButtons) n += b->started();
        return n;
    };
    const int first = started();
    EXPECT_GE(first, 6);
    EXPECT_LE(first, 14);
    EXPECT_FALSE(LevelAt(40)->started());
    const float bottom = scroll()->scrollOffset().y;
    Move({540.f, 1000.f});
    for (int i = 0; i < 20; ++i) Wheel(1.f);
    EXPECT_LT(scroll()->scrollOffset().y, bottom - 1000.f) << "the wheel moves up the map";
    Frames(1);
    EXPECT_GT(started(), first);
    const float before = scroll()->scrollOffset().y;
    const glm::vec2 from{540.f, 600.f};
    Down(from);
    for (int i = 1; i <= 10; ++i) Move(from + glm::vec2(0.f, 60.f * float(i)));
    Up(from + glm::vec2(0.f, 600.f));
    EXPECT_LE(scroll()->scrollOffset().y, before - 590.f) << "dragging down shows higher levels";
}

TEST_F(MapLayoutTest, DecorationsShowAtThreeQuartersOneFrameAfterTheyStart) {
    Records(10);
    LevelController::SetUnlockLevel(1);
    engine.LoadSceneNow(SceneNames::MAP);
    Frames(1);
    std::vector<EchMap*> shown;
    for (EchMap* d : scene().FindObjectsOfType<EchMap>())
        if (d->started()) shown.push_back(d);
    ASSERT_FALSE(shown.empty());
    for (EchMap* d : shown) {
        EXPECT_FLOAT_EQ(d->transform().localScale.x, EchMap::SCALE);
        EXPECT_FLOAT_EQ(d->transform().localScale.y, EchMap::SCALE);
        EXPECT_FALSE(d->canvas->enabled);
    }
    Frames(1);
    for (EchMap* d : shown) EXPECT_TRUE(d->canvas->enabled);
}

// A real window on SDL's dummy video driver at a wide and a tall shape, at half scale: the map
// hears the mouse at window pixels, in the strips beyond the design area too.
struct WindowShape {
    const char* name;
    glm::ivec2 window;
    glm::ivec2 canvas;
    glm::ivec2 outsideDesign;  // a window pixel in a strip the design area does not reach
    friend void PrintTo(const WindowShape& shape, std::ostream* out) { *out << shape.name; }
};

class MapWindowTest : public MapTest, public ::testing::WithParamInterface<WindowShape> {
protected:
    void SetUp() override {
        MapTest::SetUp();
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) oldDriver_ = old;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SdlWindowBackend::Options o;
        o.width = GetParam().window.x;
        o.height = GetParam().window.y;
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
        MapTest::TearDown();
    }
    // Each pushes one mouse event at a window pixel, as the window would, and runs a frame.
    void Button(Uint32 type, glm::ivec2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window_->windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = at.x;
        e.button.y = at.y;
        Push(e);
    }
    void Motion(glm::ivec2 at, bool held) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window_->windowId();
        e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        e.motion.x = at.x;
        e.motion.y = at.y;
        Push(e);
    }
    void WheelNotches(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = window_->windowId();
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        Push(e);
    }
    void Push(SDL_Event& e) {
        TestSdl::Get().PushEvent(&e);
        Frames(1);
    }
    // The window pixel over a canvas point (the canvas is drawn at half scale).
    static glm::ivec2 WindowPixel(glm::vec2 canvas) { return glm::ivec2(glm::round(canvas / 2.f)); }

    SdlWindowBackend* window_ = nullptr;
    std::optional<std::string> oldDriver_;
};

// The wheel and a drag from a strip outside the design area scroll the map; a press on an open level
// starts it.
TEST_P(MapWindowTest, WheelDragAndALevelPressWorkAtThisShape) {
    ASSERT_EQ(engine.screen().canvasSize(), GetParam().canvas);
    Records(200);
    Open(5);
    const float start = scroll()->scrollOffset().y;
    const glm::ivec2 strip = GetParam().outsideDesign;
    Motion(strip, false);
    WheelNotches(3);
    EXPECT_FLOAT_EQ(scroll()->scrollOffset().y, start - 3 * scroll()->wheelStep)
        << "the wheel moves up the map";

    const float before = scroll()->scrollOffset().y;
    Button(SDL_MOUSEBUTTONDOWN, strip);
    for (int i = 1; i <= 10; ++i) Motion(strip + glm::ivec2(0, 15 * i), true);
    Button(SDL_MOUSEBUTTONUP, strip + glm::ivec2(0, 150));
    EXPECT_LE(scroll()->scrollOffset().y, before - 290.f)
        << "dragging down 300 canvas pixels shows higher levels";

    scroll()->SetScrollOffset(scroll()->maxOffset());
    Frames(1);
    const glm::ivec2 level = WindowPixel(Element(5)->ScreenRect().center());
    Button(SDL_MOUSEBUTTONDOWN, level);
    Button(SDL_MOUSEBUTTONUP, level);
    EXPECT_EQ(built[SceneNames::LEVEL], 1);
    EXPECT_EQ(LevelController::GetCurrentLevel(), 5);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapWindowTest,
                         ::testing::Values(WindowShape{"wide", {720, 960}, {1440, 1920}, {40, 480}},
                                           WindowShape{"tall", {540, 1260}, {1080, 2520}, {100, 1180}}),
                         [](const ::testing::TestParamInfo<WindowShape>& shape) {
                             return std::string(shape.param.name);
                         });

using MapNavigationTest = MapTest;

// A press on an open level selects it and starts it at once; a locked one does nothing; two presses
// change the scene once, and the first one's level stands.
TEST_F(MapNavigationTest, AnOpenLevelStartsAtOnceALockedOneDoesNothing) {
    Records(10);
    Open(4);
    Press(6);
    Frames(1);
    EXPECT_EQ(built[SceneNames::LEVEL], 0);
    EXPECT_EQ(LevelController::GetCurrentLevel(), 1);
    Press(3);
    EXPECT_EQ(built[SceneNames::LEVEL], 1) << "no fade: the level comes at once";
    EXPECT_EQ(LevelController::GetCurrentLevel(), 3);

    Open(4);
    LevelAt(2)->OnClick();
    LevelAt(4)->OnClick();
    Frames(1);
    EXPECT_EQ(built[SceneNames::LEVEL], 2);
    EXPECT_EQ(LevelController::GetCurrentLevel(), 2);
}

TEST_F(MapNavigationTest, TheBackKeyAndTheBackButtonGoHomeUnlessADialogHasTheKey) {
    ScopedSettings settings(kRateUrl, "");
    Records(10);
    for (const char* way : {"key", "button"}) {
        SCOPED_TRACE(way);
        built.clear();
        Open(3);
        if (std::string(way) == "key")
            Back();
        else
            Tap(scene().Find("Back")->GetComponent<UiElement>()->ScreenRect().center());
        RunFor(3 * ScreenFader::DURATION);
        EXPECT_EQ(built[SceneNames::HOME], 1);
    }
    // With the rate offer open the key closes it and the map stays.
    built.clear();
    Open(6);
    ASSERT_TRUE(RateOffered());
    ASSERT_EQ(Korvane::Utils::GetAskRateTime(), 0.0);
    Back();
    RunFor(3 * ScreenFader::DURATION);
    EXPECT_EQ(CurrentDialog(), nullptr);
    EXPECT_EQ(built[SceneNames::HOME], 0);
    EXPECT_NE(map(), nullptr);
    // Dismissed with the key, the offer waits as after a "no": the next visit makes none.
    EXPECT_GT(Korvane::Utils::GetAskRateTime(), 0.0);
    Open(6);
    EXPECT_FALSE(RateOffered());
}

using MapRateTest = MapTest;

// The offer comes at mark 6 and at every multiple of 5 after it, and only with a store page to open.
TEST_F(MapRateTest, TheOfferComesAtSixAndEveryMultipleOfFiveAfter) {
    ScopedSettings settings(kRateUrl, kDeveloperUrl);
    Records(30);
    const std::map<int, bool> cases{{1, false}, {5, false},  {6, true},  {7, false}, {8, false}, {9, false},
                                    {10, true}, {11, false}, {15, true}, {20, true}, {25, true}, {26, false}};
    for (const auto& [mark, offered] : cases) {
        Open(mark);
        EXPECT_EQ(RateOffered(), offered) << "unlock mark " << mark;
    }
}

TEST_F(MapRateTest, ANoHoldsTheOfferBackForHalfAnHourAYesForGood) {
    ScopedSettings settings(kRateUrl, "");
    Records(30);
    Open(6);
    ASSERT_TRUE(RateOffered());
    auto* rate = static_cast<RateDialog*>(CurrentDialog());
    rate->noButton->Click();
    const double askedAt = Korvane::Utils::GetAskRateTime();
    EXPECT_NEAR(askedAt, CUtils::GetCurrentTime(), 5.0);
    EXPECT_TRUE(UrlOpener::Opened().empty());
    Open(10);
    EXPECT_FALSE(RateOffered()) << "within 1800 s of the no";
    // Half an hour later (the stored time moved back instead of the clock forward).
    CPlayerPrefs::SetDouble(Korvane::Utils::ASK_RATE_TIME, askedAt - MapController::RATE_ASK_INTERVAL - 1);
    Open(10);
    ASSERT_TRUE(RateOffered());
    static_cast<RateDialog*>(CurrentDialog())->yesButton->Click();
    EXPECT_TRUE(StorePage::IsRated());
    EXPECT_EQ(UrlOpener::Opened(), std::vector<std::string>{kRateUrl});
    CPlayerPrefs::SetDouble(Korvane::Utils::ASK_RATE_TIME, 0);
    for (int mark : {15, 20, 6}) {
        Open(mark);
        EXPECT_FALSE(RateOffered()) << "rated: never again, mark " << mark;
    }
}

TEST(MapRateRule, OnlyMoreThanHalfAnHourAfterANoAndNeverOnceRated) {
    const double now = 1.7e9;
    struct Case {
        int mark;
        bool rated;
        double askedAgo;
        bool offered;
    };
    for (const Case& c : std::vector<Case>{{6, false, 1e9, true},
                                           {6, false, 1800.5, true},
                                           {6, false, 1800, false},
                                           {6, false, 10, false},
                                           {6, false, -60, false},  // a clock set back
                                           {6, true, 1e9, false},
                                           {5, false, 1e9, false},
                                           {35, false, 1e9, true},
                                           {36, false, 1e9, false}})
        EXPECT_EQ(MapController::ShouldOfferRate(c.mark, c.rated, now - c.askedAgo, now), c.offered)
            << "mark " << c.mark << (c.rated ? " rated" : "") << ", asked " << c.askedAgo << " s ago";
}

// Without an address there is nothing to open: no offer and no store buttons; each button shows
// only with its own address, and opens it.
TEST_F(MapRateTest, StoreButtonsAndTheOfferNeedTheirAddresses) {
    Records(10);
    struct Case {
        std::string rate, developer;
    };
    for (const Case& c : std::vector<Case>{{"", ""},
                                           {kRateUrl, ""},
                                           {"", kDeveloperUrl},
                                           {kRateUrl, kDeveloperUrl},
                                           {"http://store.example.org/lumo", ""}}) {
        SCOPED_TRACE("rate \"" + c.rate + "\", developer \"" + c.developer + "\"");
        ScopedSettings settings(c.rate, c.developer);
        UrlOpener::ClearOpened();
        CPlayerPrefs::DeleteKey(StorePage::RATE_GAME);
        const bool canRate = c.rate.rfind("https://", 0) == 0;
        Open(6);
        EXPECT_EQ(RateOffered(), canRate);
        if (CurrentDialog()) CurrentDialog()->Close();
        RunFor(0.5f);
        GameObject* rate = scene().Find("Rate");
        GameObject* more = scene().Find("MoreGames");
        ASSERT_EQ(rate != nullptr, canRate);
        ASSERT_EQ(more != nullptr, !c.developer.empty());
        std::vector<std::string> expected;
        if (more) {
            Tap(more->GetComponent<UiElement>()->ScreenRect().center());
            expected.push_back(c.developer);
        }
        if (rate) {
            Tap(rate->GetComponent<UiElement>()->ScreenRect().center());
            expected.push_back(c.rate);
            EXPECT_TRUE(StorePage::IsRated());
        }
        EXPECT_EQ(UrlOpener::Opened(), expected);
    }
}

}  // namespace
}  // namespace lumo::test
