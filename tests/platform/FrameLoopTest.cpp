/*
 * Checks how elapsed time turns into game steps and shown frames, and how window events turn into
 * input. The render tests put a NullRenderBackend into the RenderSystem, and its counts of frames
 * begun and ended tell what was drawn. FrameLoop is given its elapsed time directly or through
 * clock and sleep functions made up by the test, so the results do not depend on the machine's
 * speed. The event tests pass hand-made SDL events to SdlEventSystem and read the engine's input
 * after a frame, or the pause and quit state at once.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/FrameLoop.h"
#include "platform/FrameStats.h"
#include "platform/NullRenderBackend.h"
#include "platform/RenderSystem.h"
#include "platform/SdlEventSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/UiImage.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

class HeadlessRenderTest : public EngineTest {
protected:
    void SetUp() override {
        render = &engine.GetOrAddSystem<RenderSystem>();
        // The render system takes ownership; the pointer kept here is only for looking at the
        // counts and is good only while this backend stays in place.
        null = render->SetBackend(std::make_unique<NullRenderBackend>());
    }
    SpriteRenderer* Sprite(int order, float z) {
        // Qualified because inside this class the plain name means the method. Each call makes an
        // image of its own, so the image's uid tells which sprite a draw command belongs to.
        auto s = std::make_shared<lumo::Sprite>();
        s->image = std::make_shared<Image>(4, 4, Color::White());
        GameObject* o = scene().Create("s");
        o->transform().localPosition = {0, 0, z};
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = s;
        r->sortingOrder = order;
        return r;
    }
    RenderSystem* render = nullptr;
    NullRenderBackend* null = nullptr;
};

TEST_F(HeadlessRenderTest, TheNullBackendSeesTheWholeFrameInDrawOrder) {
    // Created out of draw order on purpose: the sprite with the highest order comes first, so
    // drawing in creation order would fail.
    SpriteRenderer* top = Sprite(5, 0);
    SpriteRenderer* far = Sprite(0, 3);
    SpriteRenderer* near = Sprite(0, -3);
    // Has the highest order of all, yet must leave no command because its object is inactive.
    Sprite(9, 0)->gameObject()->SetActive(false);
    scene().Create("text")->AddComponent<TextLabel>("not rasterized headless");
    auto* panel = scene().Create("panel")->AddComponent<UiImage>();
    panel->color = Color::Black();
    Frames(1);
    ASSERT_EQ(null->framesBegun(), 1u);
    EXPECT_EQ(null->framesEnded(), 1u);
    EXPECT_EQ(null->clearColor(), render->clearColor);
    std::vector<uint64_t> uids;
    for (auto& c : null->commands()) uids.push_back(c.imageUid);
    // Lower sorting orders come first, and within an order the larger z does: far (0, z 3), near
    // (0, z -3), top (5). The panel is drawn last and has no image, hence uid 0. The text adds no
    // entry.
    EXPECT_EQ(uids, (std::vector<uint64_t>{far->sprite->image->uid(), near->sprite->image->uid(),
                                           top->sprite->image->uid(), 0}));
    EXPECT_EQ(null->commands().back().kind, NullRenderBackend::Command::Kind::Rect);
    EXPECT_EQ(null->commands().back().dest, panel->ScreenRect());
}

TEST_F(HeadlessRenderTest, CatchUpStepsDoNotDrawAndNoBackendDrawsNothing) {
    FrameLoop loop(engine);
    // Advances the game by a step without beginning a frame on the backend.
    loop.Step(false);
    EXPECT_EQ(null->framesBegun(), 0u);
    loop.Step(true);
    EXPECT_EQ(null->framesBegun(), 1u);
    EXPECT_TRUE(render->drawing()) << "drawing is switched back on after each step";
    // From here on null no longer points to the backend in use, so the count is read from the
    // render system. It stays at 1, as frames without a backend are not counted as drawn.
    render->SetBackend(std::unique_ptr<RenderBackend>());
    Frames(2);
    EXPECT_EQ(render->framesDrawn(), 1u);
}

class FrameLoopTest : public HeadlessRenderTest {};

TEST_F(FrameLoopTest, RealTimeBecomesWholeStepsWithCappedCatchUp) {
    const double step = FrameLoop::kStep;
    // The rows run in turn on one loop, and time left over from one carries into the next: two
    // halves make a step. The drawn count is a running total, while steps is per row.
    struct Case {
        const char* what;
        double elapsed;
        int steps;
        uint64_t drawn;  // displayed frames so far
    } cases[] = {
        {"one step of time", step, 1, 1},
        {"half a step: nothing due", step / 2, 0, 1},
        {"the other half", step / 2, 1, 2},
        {"three steps, drawn once", 3 * step, 3, 3},
        {"a stall of a second: five steps, the rest dropped", 1.0, 5, 4},
        {"time never runs backwards", -1.0, 0, 4},
        {"nor NaN", std::nan(""), 0, 4},
        {"after the stall, normal again", step, 1, 5},
    };
    FrameLoop loop(engine);
    uint64_t steps = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(loop.AdvanceRealtime(c.elapsed), c.steps) << c.what;
        steps += uint64_t(c.steps);
        EXPECT_EQ(Time::frameCount(), steps) << c.what;
        EXPECT_EQ(null->framesBegun(), c.drawn) << c.what;
        // Time that is kept back is always less than a step. After the stall of a second, worth 60
        // steps, 5 are run and the other 55 are not owed later.
        EXPECT_LT(loop.pendingTime(), step) << c.what;
    }
    // Eleven steps in all, about 0.183 s, although more than a second of real time was passed in.
    EXPECT_NEAR(Time::time(), steps * step, 1e-4) << "every step is 1/60 s of game time";
}

TEST_F(FrameLoopTest, RealtimeRunStopsAfterTheFramesAskedForOrWhenTheGameQuits) {
    double now = 0;
    int sleeps = 0;
    // Each displayed frame takes 2.5 steps of real time; sleeping moves the clock on.
    auto clock = [&] { return now += 2.5 * FrameLoop::kStep; };
    auto sleep = [&](double s) { ++sleeps, now += s; };
    FrameLoop loop(engine);
    // The limit and the result count game steps, not shown frames.
    EXPECT_EQ(loop.RunRealtime(30, clock, sleep), 30);
    EXPECT_EQ(Time::frameCount(), 30u);
    EXPECT_LT(null->framesBegun(), 30u) << "several steps per displayed frame";
    EXPECT_GT(null->framesBegun(), 5u);

    struct Quitter : Component {
        void Update() override {
            // Frame 30 was the last of the run above, so quitting in frame 40 leaves ten steps for
            // the next run.
            if (Time::frameCount() == 40) Engine::Current().Quit();
        }
    };
    scene().Create("q")->AddComponent<Quitter>();
    // A negative limit means no limit; only the quit ends this run.
    EXPECT_EQ(loop.RunRealtime(-1, clock, sleep), 10);

    // A fast display: no step is due on most reads of the clock, and the loop waits instead.
    Engine fresh;
    fresh.GetOrAddSystem<RenderSystem>();
    FrameLoop quick(fresh);
    double t = 0;
    sleeps = 0;
    // Four readings make up one step, so the loop often finds nothing due. The sleep function
    // moves the same clock on, as real waiting would.
    EXPECT_EQ(quick.RunRealtime(
                  6, [&] { return t += FrameLoop::kStep / 4; }, [&](double s) { ++sleeps, t += s; }),
              6);
    EXPECT_GT(sleeps, 0);
}

TEST_F(FrameLoopTest, TheWindowShowsFramesAtTheTargetRateAndKeepsGameTime) {
    struct Case {
        // A lower target gives each shown frame several steps: 30 means 60 / 30 = 2 steps, 20
        // means 3. A target of 1 would need 60 steps in one frame, but a catch-up is limited to 5,
        // so 60 / 5 = 12 frames are shown.
        int target;      // frames per second the game asks for
        uint64_t shown;  // displayed frames over one second (60 steps)
    } cases[] = {
        {0, 60},              // nothing asked: one frame per step
        {60, 60}, {120, 60},  // never faster than the steps
        {30, 30}, {20, 20},
        {1, 12},  // never slower than one frame per longest catch-up, so no game time is dropped
    };
    for (const Case& c : cases) {
        Engine fresh;
        // Owned by the fresh engine's render system, so it is valid only within this round of the
        // loop.
        auto* counter =
            fresh.GetOrAddSystem<RenderSystem>().SetBackend(std::make_unique<NullRenderBackend>());
        fresh.SetTargetFrameRate(c.target);
        FrameLoop loop(fresh);
        // Only waiting moves the clock: a display with no cost of its own.
        double t = 0;
        EXPECT_EQ(loop.RunRealtime(
                      60, [&] { return t; }, [&](double s) { t += s; }),
                  60)
            << c.target;
        EXPECT_EQ(counter->framesBegun(), c.shown) << c.target;
        // For every target the 60 steps take one second: the target changes how often frames are
        // shown, not how fast the game runs.
        EXPECT_NEAR(t, 1.0, 1e-6) << c.target;
    }
}

TEST_F(FrameLoopTest, FixedRunsDrawEveryStepAndStopOnQuit) {
    FrameLoop loop(engine);
    EXPECT_EQ(loop.RunFixed(12), 12);
    EXPECT_EQ(null->framesBegun(), 12u);
    // Quit before the run begins, so not even one step is made.
    engine.Quit();
    EXPECT_EQ(loop.RunFixed(5), 0);
}

// One sample per frame shown: each fixed step, a window frame with its catch-up steps as one, a
// paused frame too, and nothing when no step was due.
TEST_F(FrameLoopTest, StatsKeepOneSamplePerDisplayedFrame) {
    // The engine owns the system and hands back a reference to the base type; the cast is valid
    // because the object was created as FrameStats right here.
    auto& stats = static_cast<FrameStats&>(engine.AddSystem(std::make_unique<FrameStats>()));
    FrameLoop loop(engine);
    struct Case {
        const char* what;
        double elapsed;  // < 0: a fixed step
        bool paused;
    } cases[] = {
        {"a fixed step", -1, false},
        {"one step of time", FrameLoop::kStep, false},
        {"half a step: nothing shown", FrameLoop::kStep / 2, false},
        {"three steps, shown once", 3 * FrameLoop::kStep, false},
        {"a stall: five steps, shown once", 1.0, false},
        {"a paused frame is repainted", FrameLoop::kStep, true},
        {"another fixed step", -1, false},
    };
    for (const Case& c : cases) {
        // Set for each row, so the pause ends again before the last fixed step.
        engine.SetApplicationPaused(c.paused);
        if (c.elapsed < 0)
            loop.Step(true);
        else
            loop.AdvanceRealtime(c.elapsed);
        // Compared after each row, so that a missing sample and a surplus one cannot cancel out
        // over the whole run.
        EXPECT_EQ(stats.frames(), null->framesBegun()) << c.what;
    }
    // Seven rows, of which the half step shows nothing.
    EXPECT_EQ(stats.frames(), 6u);
    EXPECT_EQ(stats.Summarize().frames, 6u);
}

// The steps a window runs under its loading frame advance the game but show and time nothing.
TEST_F(FrameLoopTest, PreparingStepsAreNeitherDrawnNorTimed) {
    auto& stats = static_cast<FrameStats&>(engine.AddSystem(std::make_unique<FrameStats>()));
    FrameLoop loop(engine);
    // Both steps advance the game clock, but the only frame begun is left without its end, so
    // neither the frames drawn nor the statistics count it.
    EXPECT_EQ(loop.Prepare(2), 2);
    EXPECT_EQ(loop.stepsRun(), 2u);
    EXPECT_NEAR(Time::time(), 2 * FrameLoop::kStep, 1e-6);
    EXPECT_EQ(null->framesBegun(), 1u) << "drawn once, at the end";
    EXPECT_EQ(null->framesEnded(), 0u) << "and not shown";
    EXPECT_EQ(render->framesDrawn(), 0u);
    EXPECT_EQ(stats.frames(), 0u);
    EXPECT_TRUE(render->drawing()) << "the frames after it are drawn";
    loop.Step(true);
    // Only the ordinary step that follows completes a frame.
    EXPECT_EQ(null->framesEnded(), 1u);
    engine.Quit();
    // After a quit there is nothing to prepare, so no step is run.
    EXPECT_EQ(loop.Prepare(3), 0);
}

// Window events, made up here, reach the game's input on the next frame.
class EventTest : public EngineTest {
protected:
    // SDL_Event is a union, and its type says which member holds the data. The type passed here
    // must therefore be a button event, as only the button member is filled in.
    static SDL_Event Button(uint32_t type, uint8_t button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // A repeat other than 0 marks a key press the system sends again while the key is held down.
    static SDL_Event Key(SDL_Keycode k, uint16_t mod = 0, uint8_t repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Window(uint8_t what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    SdlEventSystem events;
};

TEST_F(EventTest, MouseAndKeysBecomePointerAndBack) {
    // The rows follow on from each other on one engine: the pointer stays held and keeps its
    // position until a later event changes it.
    struct Case {
        const char* what;
        SDL_Event event;
        // Down and back hold for one frame only, whereas held lasts until the left button is
        // released.
        bool down, held, back;
        // The right button's event carries (1, 1), but the position stays at (300, 400), because
        // that button does not move the pointer.
        glm::vec2 pos;
    } cases[] = {
        {"left press", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200), true, true, false, {100, 200}},
        {"motion while held",
         [] {
             SDL_Event e{};
             e.type = SDL_MOUSEMOTION;
             e.motion.x = 300;
             e.motion.y = 400;
             return e;
         }(),
         false,
         true,
         false,
         {300, 400}},
        {"right button is not the pointer",
         Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1),
         false,
         true,
         false,
         {300, 400}},
        {"left release",
         Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 310, 410),
         false,
         false,
         false,
         {310, 410}},
        {"escape is back", Key(SDLK_ESCAPE), false, false, true, {310, 410}},
        {"a held-down escape repeats nothing", Key(SDLK_ESCAPE, 0, 1), false, false, false, {310, 410}},
        {"the system back key", Key(SDLK_AC_BACK), false, false, true, {310, 410}},
        {"F11 without a window is harmless", Key(SDLK_F11), false, false, false, {310, 410}},
        {"Alt+Enter too", Key(SDLK_RETURN, KMOD_LALT), false, false, false, {310, 410}},
    };
    for (const Case& c : cases) {
        events.Handle(engine, c.event);
        // An event is seen by the game only in the frame after it, so the input is read once a
        // frame has passed.
        Frames(1);
        const Input& in = engine.input();
        EXPECT_EQ(in.GetPointerDown(), c.down) << c.what;
        EXPECT_EQ(in.GetPointer(), c.held) << c.what;
        EXPECT_EQ(in.GetBackDown(), c.back) << c.what;
        EXPECT_EQ(in.pointerPosition(), c.pos) << c.what;
    }
}

TEST_F(EventTest, FocusPausesOncePerChangeAndClosingQuits) {
    // Static because a struct defined inside a function cannot use that function's ordinary local
    // variables. It keeps its contents if the test is run again, hence the clear.
    static std::vector<bool> seen;
    seen.clear();
    struct Listener : Component {
        void OnApplicationPause(bool p) override { seen.push_back(p); }
    };
    scene().Create("l")->AddComponent<Listener>();
    // Six events but three calls: the second loss, the resize and the second gain change nothing.
    // Lost, gained and lost again give true, false, true.
    for (uint8_t e : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                      SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST})
        events.Handle(engine, Window(e));
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    // Losing focus pauses the game but does not ask it to quit.
    EXPECT_FALSE(engine.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events.Handle(engine, quit);
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace lumo::test
