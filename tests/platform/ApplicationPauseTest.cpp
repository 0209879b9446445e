#include <gtest/gtest.h>

#include <vector>

#include "platform/FrameLoop.h"
#include "platform/GameObject.h"
#include "platform/NullRenderBackend.h"
#include "platform/RenderSystem.h"
#include "platform/Scene.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

// An input source of the game (a script, the autoplayer): it stands still while paused.
struct GameInput : FrameSystem {
    int frames = 0;
    Phase phase() const override { return Phase::Input; }
    void OnFrame(Engine&) override { ++frames; }
};

// The window's own events: they keep coming while paused, and bring the player back after
// `awayFrames` paused frames.
struct WindowEvents : FrameSystem {
    int pausedFrames = 0;
    int awayFrames = -1;
    Phase phase() const override { return Phase::Input; }
    bool runsWhilePaused() const override { return true; }
    void OnFrame(Engine& engine) override {
        if (!engine.applicationPaused()) return;
        if (++pausedFrames == awayFrames) engine.SetApplicationPaused(false);
    }
};

struct Counter : Component {
    int updates = 0;
    std::vector<bool> pauses;
    void Update() override { ++updates; }
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
};

class ApplicationPauseTest : public EngineTest {
protected:
    void SetUp() override {
        render = &engine.GetOrAddSystem<RenderSystem>();
        null = render->SetBackend(std::make_unique<NullRenderBackend>());
        game = &static_cast<GameInput&>(engine.AddSystem(std::make_unique<GameInput>()));
        window = &static_cast<WindowEvents&>(engine.AddSystem(std::make_unique<WindowEvents>()));
        counter = scene().Create("counter")->AddComponent<Counter>();
    }
    RenderSystem* render = nullptr;
    NullRenderBackend* null = nullptr;
    GameInput* game = nullptr;
    WindowEvents* window = nullptr;
    Counter* counter = nullptr;
};

// Paused, a frame reads the window's events and repaints, and nothing else happens: no game time,
// no Update, no delayed call, no input latched, no game input source. Back, play goes on from the
// very step where it stood.
TEST_F(ApplicationPauseTest, PausedFramesOnlyAnswerTheWindowAndPlayGoesOnWhereItStood) {
    bool called = false;
    counter->Invoke("due", 0.2f, [&] { called = true; });
    Frames(10);
    const double time = Time::timeAsDouble();
    const uint64_t frame = Time::frameCount();
    const int updates = counter->updates, gameFrames = game->frames;
    const uint64_t drawn = null->framesBegun();

    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);
    engine.input().PushPointerDown({100, 200});
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(engine.Step(kStep));
    EXPECT_EQ(Time::timeAsDouble(), time);
    EXPECT_EQ(Time::frameCount(), frame);
    EXPECT_EQ(counter->updates, updates);
    EXPECT_EQ(game->frames, gameFrames);
    EXPECT_FALSE(called) << "the delayed call is due at 0.2 s of game time";
    EXPECT_FALSE(engine.input().GetPointer()) << "the press waits for play";
    EXPECT_EQ(window->pausedFrames, 30);
    EXPECT_EQ(null->framesBegun(), drawn + 30) << "the window repaints";

    engine.SetApplicationPaused(false);
    EXPECT_TRUE(engine.Step(kStep));
    EXPECT_NEAR(Time::timeAsDouble(), time + kStep, 1e-6);
    EXPECT_EQ(Time::frameCount(), frame + 1);
    EXPECT_TRUE(engine.input().GetPointerDown());
    Frames(2);
    EXPECT_TRUE(called);
    EXPECT_EQ(counter->pauses, (std::vector<bool>{true, false})) << "once per change";
}

// A window away for a long time neither catches up on its return nor spins while it waits.
TEST_F(ApplicationPauseTest, TheRealTimeLoopSleepsWhilePausedAndDropsTheTimeAway) {
    FrameLoop loop(engine);
    EXPECT_EQ(loop.AdvanceRealtime(FrameLoop::kStep), 1);
    engine.SetApplicationPaused(true);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(loop.AdvanceRealtime(1.0), 0) << "a second away";
    engine.SetApplicationPaused(false);
    EXPECT_EQ(loop.AdvanceRealtime(FrameLoop::kStep), 1) << "no catch-up for the time away";
    EXPECT_EQ(loop.stepsRun(), 2u);

    // The focus goes at step 10 and comes back after 20 paused frames; only sleeping moves the clock,
    // so a paused frame that did not wait would leave the clock standing.
    struct FocusLoss : Component {
        void Update() override {
            if (Time::frameCount() == 10) Engine::Current().SetApplicationPaused(true);
        }
    };
    scene().Create("focus")->AddComponent<FocusLoss>();
    window->pausedFrames = 0;
    window->awayFrames = 20;
    double now = 0;
    int pausedSleeps = 0;
    auto clock = [&] { return now; };
    auto sleep = [&](double s) {
        if (engine.applicationPaused()) {
            ++pausedSleeps;
            EXPECT_GE(s, FrameLoop::kStep * 0.99);
        }
        now += s;
    };
    const uint64_t before = Time::frameCount();
    EXPECT_EQ(loop.RunRealtime(30, clock, sleep), 30) << "paused frames are not steps";
    EXPECT_EQ(Time::frameCount(), before + 30);
    EXPECT_EQ(window->pausedFrames, 20);
    EXPECT_GE(pausedSleeps, 19) << "a frame's sleep after each paused frame";
}

}  // namespace
}  // namespace lumo::test
