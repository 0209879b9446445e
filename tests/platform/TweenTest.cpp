/*
 * Checks the easing curves on their own, then drives whole tweens through a running engine. Each
 * engine test starts tweens through the static Tween calls, steps the engine with Frames, RunFor
 * or FramesUntil, and compares positions, values and callback counts with worked-out results. The
 * expected numbers rest on a fixed step of 1/60 s, so half a second is 30 frames. Callbacks write
 * into the test's locals by reference, so a tween must have ended, been stopped or lost its
 * callbacks before those locals go out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Spline.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

using V = glm::vec3;

// Compares each axis on its own, so a failure names the axis that is off. A NaN coordinate fails
// as well, because a NaN difference is never within the tolerance.
void ExpectNear(V a, V b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// With linear ease the distance covered is proportional to elapsed time, which lets the tests
// expect half the way at half the frames. The time is passed on unchecked, so callers can feed in
// negative, NaN or infinite values.
TweenParams Linear(float time) {
    TweenParams p;
    p.time = time;
    p.ease = EaseType::linear;
    return p;
}

class TweenTest : public EngineTest {
protected:
    // The object has no parent, so the local position set here equals the world position that Pos
    // reads back.
    GameObject* Make(V at = V(0.f)) {
        GameObject* o = scene().Create("o");
        o->transform().localPosition = at;
        return o;
    }
    V Pos(GameObject* o) { return o->transform().position(); }
    // Steps until `done` turns true; returns the number of frames, or -1 after `limit`.
    int FramesUntil(const bool& done, int limit = 1000) {
        // The flag comes in by reference, so a callback that sets it during Frames is seen here.
        // It is checked after each step, which makes 1 the smallest result even if the flag was
        // already set.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done) return i;
        }
        return -1;
    }
};

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndPunchComesBack) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        // The cast relies on the enum values running without gaps from 0 to kEaseTypeCount - 1.
        auto e = static_cast<EaseType>(i);
        EXPECT_NEAR(Ease(e, 0), 0, 1e-6) << i;
        EXPECT_NEAR(Ease(e, 1), e == EaseType::punch ? 0 : 1, 1e-6) << i;
    }
}

TEST(EaseTest, CurvesHaveTheirKnownShapes) {
    struct Case {
        EaseType e;
        float t, expected;
    };
    const float r2 = std::sqrt(0.5f);
    // Values follow from the formulas: easeInOutQuad at 0.75 is 1 - (2 * 0.25)^2 / 2 = 0.875, and
    // easeInCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. The last rows pin the edge cases: NaN input
    // gives 0, input above 1 is clamped to the end, and an unknown ease behaves as linear.
    const Case cases[] = {
        {EaseType::easeInQuad, 0.5f, 0.25f},        {EaseType::easeOutQuad, 0.5f, 0.75f},
        {EaseType::easeInOutQuad, 0.75f, 0.875f},   {EaseType::easeInOutCubic, 0.25f, 0.0625f},
        {EaseType::easeOutQuart, 0.5f, 0.9375f},    {EaseType::easeInQuint, 0.5f, 0.03125f},
        {EaseType::easeOutSine, 0.5f, r2},          {EaseType::easeInExpo, 0.5f, 0.03125f},
        {EaseType::easeInCirc, 0.6f, 0.2f},         {EaseType::linear, 0.3f, 0.3f},
        {EaseType::easeOutBounce, 0.5f, 0.765625f}, {EaseType::easeInBack, 0.5f, -0.0876975f},
        {EaseType::spring, 0.5f, 1.05104f},         {EaseType::punch, 0.075f, 0.594604f},
        {EaseType::easeOutElastic, 0.075f, 1.0f},   {EaseType::easeInSine, NAN, 0.f},
        {EaseType::easeInQuad, 2.f, 1.f},           {static_cast<EaseType>(99), 0.4f, 0.4f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Ease(c.e, c.t), c.expected, 1e-4) << int(c.e) << " at " << c.t;

    // In and out forms mirror each other; in-out forms pass the middle at one half.
    const EaseType families[][3] = {
        {EaseType::easeInQuad, EaseType::easeOutQuad, EaseType::easeInOutQuad},
        {EaseType::easeInCubic, EaseType::easeOutCubic, EaseType::easeInOutCubic},
        {EaseType::easeInQuart, EaseType::easeOutQuart, EaseType::easeInOutQuart},
        {EaseType::easeInQuint, EaseType::easeOutQuint, EaseType::easeInOutQuint},
        {EaseType::easeInSine, EaseType::easeOutSine, EaseType::easeInOutSine},
        {EaseType::easeInExpo, EaseType::easeOutExpo, EaseType::easeInOutExpo},
        {EaseType::easeInCirc, EaseType::easeOutCirc, EaseType::easeInOutCirc},
        {EaseType::easeInBounce, EaseType::easeOutBounce, EaseType::easeInOutBounce},
        {EaseType::easeInBack, EaseType::easeOutBack, EaseType::easeInOutBack},
    };
    for (auto& f : families) {
        // For quad at 0.3 the pair is 0.09 and 1 - 0.3^2 = 0.91, which add up to 1.
        for (float t : {0.1f, 0.3f, 0.7f})
            EXPECT_NEAR(Ease(f[0], t) + Ease(f[1], 1 - t), 1, 1e-5) << int(f[0]);
        EXPECT_NEAR(Ease(f[2], 0.5f), 0.5f, 1e-5) << int(f[2]);
    }
    EXPECT_NEAR(Ease(EaseType::easeInOutElastic, 0.5f), 0.5f, 1e-5);
}

TEST_F(TweenTest, MoveEndsExactlyOnTimeWithDefaultEaseAndCompletesAfterTheFinalValue) {
    GameObject* o = Make();
    bool done = false;
    // Starts at a value the move never reaches, so a callback that did not run cannot pass the
    // check on it.
    V seen(-1);
    TweenParams p;
    p.time = 1;
    p.onComplete = [&] {
        done = true;
        // Reading the position inside the callback shows that the final value is written before
        // completion is reported.
        seen = Pos(o);
    };
    Tween::MoveTo(o, {3, 0, 0}, p);
    Frames(30);
    EXPECT_NEAR(Pos(o).x, 3 * std::sin(std::numbers::pi / 4), 1e-3);  // ease-out sine at half time
    EXPECT_TRUE(Tween::IsTweening(o));
    // Another 30 frames after the first 30 make 60, exactly one second.
    EXPECT_EQ(FramesUntil(done), 30);
    ExpectNear(seen, {3, 0, 0});
    EXPECT_FALSE(Tween::IsTweening(o));
}

TEST_F(TweenTest, DurationComesFromSpeedOrTimeAndBadValuesApplyAtOnce) {
    struct Case {
        const char* name;
        float time, speed;
        int frames;  // frames until onComplete; 1 means "applied at once, completes next step"
    };
    // The distance is 2, so speed 4 takes 0.5 s or 30 frames, and speed 2 takes 60 frames although
    // time says 5. A speed of exactly -1 means "not set" and leaves the choice to time, while -2
    // counts as a bad speed and applies the move at once despite a valid time.
    const Case cases[] = {
        {"time", 0.5f, -1, 30},       {"speed", -1, 4, 30},
        {"speed wins", 5, 2, 60},     {"zero time", 0, -1, 1},
        {"negative time", -3, -1, 1}, {"NaN time", NAN, -1, 1},
        {"zero speed", 1, 0, 1},      {"negative speed", 1, -2, 1},
        {"NaN speed", 1, NAN, 1},     {"infinite time", INFINITY, -1, 1},
        {"neither", -1, -1, 1},
    };
    for (const Case& c : cases) {
        GameObject* o = Make({1, 0, 0});
        bool done = false;
        TweenParams p = Linear(c.time);
        p.speed = c.speed;
        p.onComplete = [&] { done = true; };
        // Even a move applied at once returns a real id; 0 is kept for refused calls.
        ASSERT_NE(Tween::MoveTo(o, {3, 0, 0}, p), 0u) << c.name;
        // Checked before any frame runs, so the target must be written inside MoveTo itself. Only
        // the completion waits for the next step.
        if (c.frames == 1) ExpectNear(Pos(o), {3, 0, 0});
        EXPECT_EQ(FramesUntil(done), c.frames) << c.name;
        ExpectNear(Pos(o), {3, 0, 0});
    }
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItStarts) {
    GameObject* o = Make();
    bool done = false;
    TweenParams p = Linear(0.5f);
    p.delay = 0.5f;
    p.onComplete = [&] { done = true; };
    Tween::MoveTo(o, {2, 0, 0}, p);
    Frames(15);
    ExpectNear(Pos(o), {0, 0, 0});
    EXPECT_TRUE(Tween::IsTweening(o));
    // Moved while the delay still runs. A start value taken at the MoveTo call would be 0 and give
    // x = 1 at the check below; taken when the delay ends it is 1, giving 1 + 0.5 * (2 - 1) = 1.5.
    o->transform().localPosition = {1, 0, 0};
    Frames(30);  // t = 0.75: half way from where it was at 0.5
    ExpectNear(Pos(o), {1.5f, 0, 0}, 1e-3f);
    EXPECT_EQ(FramesUntil(done), 15);
}

TEST_F(TweenTest, LoopRestartsAndPingPongRunsBackCompletingEveryPass) {
    struct Case {
        LoopType loop;
        std::vector<float> expected;  // value after 15, 30, 45, 60, 75 frames
    };
    // At frame 30 both kinds report the end value 1 before turning round or starting over, so they
    // first differ at frame 60, where the loop shows 1 and the ping-pong is back at 0.
    const Case cases[] = {
        {LoopType::loop, {0.5f, 1, 0.5f, 1, 0.5f}},
        {LoopType::pingPong, {0.5f, 1, 0.5f, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        float value = -1;
        int passes = 0;
        TweenParams p = Linear(0.5f);
        p.loop = c.loop;
        p.onUpdate = [&](float v) { value = v; };
        p.onComplete = [&] { ++passes; };
        // A value tween needs no target object; it is then reached only through its id.
        uint64_t id = Tween::ValueTo(nullptr, 0, 1, p);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Frames(15);
            EXPECT_NEAR(value, c.expected[i], 1e-3) << int(c.loop) << " step " << i;
        }
        // Passes end at frames 30 and 60; the third is only half done at frame 75.
        EXPECT_EQ(passes, 2);
        // A looping tween does not end by itself, so it is stopped before value and passes leave
        // scope. The 60 frames after it would have added two more passes.
        Tween::Stop(id);
        Frames(60);
        EXPECT_EQ(passes, 2);
        EXPECT_NEAR(value, c.expected.back(), 1e-6);
    }
}

TEST_F(TweenTest, CallbacksOfAGoneOwnerAreDroppedAndAGoneTargetEndsTheTween) {
    GameObject* target = Make();
    GameObject* owner = Make();
    int updates = 0, completes = 0;
    TweenParams p = Linear(1);
    // Callbacks are tied to the owner and the motion to the target, so destroying the owner
    // silences this tween without halting it.
    p.owner = owner->id();
    p.onUpdate = [&](float) { ++updates; };
    p.onComplete = [&] { ++completes; };
    Tween::MoveTo(target, {2, 0, 0}, p);

    GameObject* doomed = Make();
    TweenParams q = Linear(1);  // owner none: the callbacks belong to the target
    q.onComplete = [&] { ++completes; };
    Tween::ScaleTo(doomed, {3, 3, 3}, q);

    Frames(30);
    EXPECT_EQ(updates, 30);
    scene().Destroy(owner);
    scene().Destroy(doomed);
    EXPECT_FALSE(Tween::IsTweening(doomed));
    // 30 + 40 frames go past the 60 the move needs, so a completion that was still alive would
    // have fired by now.
    Frames(40);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(completes, 0);
    ExpectNear(Pos(target), {2, 0, 0});  // the move itself still ran to its end
    // Neither the finished move nor the tween of the destroyed target may linger in the manager.
    EXPECT_EQ(engine.GetOrAddSystem<TweenManager>().ActiveCount(), 0u);
}

TEST_F(TweenTest, StopEndsAllTweensOfOneObjectSilently) {
    GameObject* a = Make();
    GameObject* b = Make();
    int completes = 0;
    TweenParams p = Linear(1);
    p.onComplete = [&] { ++completes; };
    Tween::MoveTo(a, {1, 0, 0}, p);
    Tween::ScaleTo(a, {2, 2, 2}, p);
    Tween::ValueTo(a, 0, 1, p);
    uint64_t bMove = Tween::MoveTo(b, {1, 0, 0}, p);
    Tween::ValueTo(b, 0, 1, p);
    Frames(30);
    V where = Pos(a);
    // Stopping by object ends its move, scale and value tweens together, while stopping by id ends
    // just that one and leaves b's value tween running.
    Tween::Stop(a);
    Tween::Stop(bMove);
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b));  // its value tween goes on
    V bWhere = Pos(b);
    Frames(40);
    ExpectNear(Pos(a), where);
    ExpectNear(Pos(b), bWhere);
    // The single completion comes from b's value tween; stopped tweens do not report one.
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ANewMoveReplacesTheRunningMoveButValueTweensRunSideBySide) {
    GameObject* o = Make();
    std::vector<std::string> done;
    auto params = [&](const char* name, float time) {
        TweenParams p = Linear(time);
        // The name is captured by value because the parameter is gone once params returns, while
        // the string literal it points to lives on.
        p.onComplete = [&done, name] { done.push_back(name); };
        return p;
    };
    Tween::MoveAlongPath(o, {{0, 5, 0}, {5, 5, 0}}, params("path", 1));
    Tween::ScaleTo(o, {2, 2, 2}, params("scale", 1));
    Tween::ValueTo(o, 0, 1, params("value1", 0.5f));
    Tween::ValueTo(o, 0, 1, params("value2", 0.5f));
    Frames(10);
    Tween::MoveTo(o, {-1, 0, 0}, params("move", 1));
    RunFor(2);
    // The value tweens end at frame 30 in the order they were started, the scale at 60, and the
    // move at 70 because it began 10 frames late. The replaced path never reports completion.
    EXPECT_EQ(done, (std::vector<std::string>{"value1", "value2", "scale", "move"}));
    ExpectNear(Pos(o), {-1, 0, 0});
    ExpectNear(o->transform().localScale, {2, 2, 2});
}

TEST_F(TweenTest, ACompletionMayStartTheNextMoveAndEveryLegLastsItsTime) {
    // Like a mover walking its way-points, started from a component's Update in frame 1: a tween
    // first advances in the frame after the one that made it, so each 0.25 s leg takes 15 frames.
    struct Walker : Component {
        std::vector<V> stops = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        size_t next = 0;
        std::vector<uint64_t> arrivals;
        void Go() {
            if (next == stops.size()) return;
            TweenParams p = Linear(0.25f);
            p.owner = id();
            // Runs from inside the completion of the previous leg, so starting a tween on the same
            // object must work at that moment. Go returns without a new tween once the stops are
            // used up, which ends the chain.
            p.onComplete = [this] {
                arrivals.push_back(Time::frameCount());
                Go();
            };
            Tween::MoveTo(gameObject(), stops[next++], p);
        }
        void Update() override {
            if (Time::frameCount() == 1) Go();
        }
    };
    GameObject* o = Make();
    auto* w = o->AddComponent<Walker>();
    RunFor(2);
    // Started in frame 1, the legs arrive at 1 + 15 = 16, 31 and 46. Equal gaps show that a leg
    // started from a completion neither gains nor loses a frame.
    EXPECT_EQ(w->arrivals, (std::vector<uint64_t>{16, 31, 46}));
    ExpectNear(Pos(o), w->stops.back());
    EXPECT_FALSE(Tween::IsTweening(o));
}

TEST_F(TweenTest, PathPassesThroughItsPointsAtTheGivenSpeedInWorldOrLocalSpace) {
    for (bool local : {false, true}) {
        GameObject* parent = Make({10, 0, 0});
        GameObject* o = scene().Create("child", parent);
        o->transform().localPosition = {0, 0, 0};
        const std::vector<V> pts = {{1, 0, 0}, {1, 2, 0}, {3, 2, 0}};
        // Pos reads world space, so local points are shifted by the parent's x = 10 before
        // comparing.
        const V offset = local ? V(10, 0, 0) : V(0.f);
        // Puts the child at the world origin despite its parent, so both runs cover a path of the
        // same shape and length.
        if (!local) o->transform().SetPosition({0, 0, 0});
        bool done = false;
        TweenParams p;
        p.speed = 2;
        p.local = local;
        p.ease = EaseType::linear;
        p.onComplete = [&] { done = true; };
        Tween::MoveAlongPath(o, pts, p);
        // Holds the closest approach to each point over the whole run, since a frame rarely lands
        // exactly on a point.
        std::vector<float> nearest(pts.size(), 1e9f);
        int frames = 0;
        while (!done && frames < 1000) {
            Frames(1);
            ++frames;
            for (size_t i = 0; i < pts.size(); ++i)
                nearest[i] = std::min(nearest[i], glm::length(Pos(o) - (pts[i] + offset)));
        }
        // From where it stood (the origin) through every point; length / speed seconds.
        float length = Spline({{0, 0, 0}, pts[0], pts[1], pts[2]}).length();
        // The small subtraction keeps rounding noise from adding a frame: 90.0001 frames should
        // count as 90, not 91.
        EXPECT_EQ(frames, int(std::ceil(length / 2 * 60 - 1e-3))) << local;
        // At speed 2 a frame covers 2 * kStep, so the path must come within two frames' travel of
        // each point.
        for (float d : nearest) EXPECT_LT(d, 2 * kStep * 2) << local;
        ExpectNear(Pos(o), pts.back() + offset);
    }
}

TEST_F(TweenTest, BadInputsAreIgnoredWithALogLineOrCompleteWithoutMoving) {
    std::vector<std::string> log;
    Log::Capture(&log);
    GameObject* o = Make({1, 1, 0});
    const uint64_t ignored[] = {
        Tween::MoveTo(o, {NAN, 0, 0}, Linear(1)),
        Tween::MoveTo(nullptr, {1, 0, 0}, Linear(1)),
        Tween::MoveAlongPath(o, {{0, 0, 0}, {0, INFINITY, 0}}, Linear(1)),
        Tween::ScaleTo(o, {1, NAN, 1}, Linear(1)),
        Tween::ValueTo(o, 0, NAN, Linear(1)),
    };
    // Capturing ends before the checks, so the log holds just the lines of the five refused calls,
    // one for each.
    Log::Capture(nullptr);
    for (uint64_t id : ignored) EXPECT_EQ(id, 0u);
    EXPECT_EQ(log.size(), std::size(ignored));
    EXPECT_FALSE(Tween::IsTweening(o));
    ExpectNear(Pos(o), {1, 1, 0});

    bool done = false;
    TweenParams p = Linear(1);
    p.onComplete = [&] { done = true; };
    // An empty path is not refused: it leaves the object in place and still completes on the next
    // step, so a caller waiting for the callback is not left hanging.
    Tween::MoveAlongPath(o, {}, p);
    EXPECT_EQ(FramesUntil(done), 1);
    ExpectNear(Pos(o), {1, 1, 0});

    // One point: a straight move there.
    done = false;
    Tween::MoveAlongPath(o, {{3, 1, 0}}, p);
    Frames(30);
    // Half way from x = 1 to x = 3.
    ExpectNear(Pos(o), {2, 1, 0}, 1e-3f);
    EXPECT_EQ(FramesUntil(done), 30);
}

TEST_F(TweenTest, TweensOfAnInactiveObjectWait) {
    GameObject* o = Make();
    Tween::MoveTo(o, {1, 0, 0}, Linear(1));
    Frames(30);
    o->SetActive(false);
    Frames(60);
    // The 60 inactive frames would have been enough to finish the move, so staying at 0.5 shows
    // that its clock stands still too. The remaining 30 frames then complete it.
    EXPECT_NEAR(Pos(o).x, 0.5f, 1e-3);
    o->SetActive(true);
    Frames(30);
    ExpectNear(Pos(o), {1, 0, 0});
    EXPECT_FALSE(Tween::IsTweening(o));
}

}  // namespace
}  // namespace lumo::test
