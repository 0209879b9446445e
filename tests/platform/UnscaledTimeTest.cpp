/*
 * Runs calls, coroutine waits and tweens on two clocks, game time that timeScale slows or stops
 * and unscaled time that moves by a fixed step with each frame, and checks which come due. The
 * fixture's host component owns the calls and coroutines, and Frames drives both clocks. A frame
 * is 1/60 s, so 30 frames make half a second and the expected frame numbers can be counted out by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

struct Host : Component {};

// Writes down the frame in which it resumes. The list is held by reference across the wait, so it
// has to outlive the coroutine.
Co Waits(std::vector<std::string>& out) {
    co_await Wait(0.5f);
    out.push_back("game@" + std::to_string(Time::frameCount()));
}

Co WaitsUnscaled(std::vector<std::string>& out) {
    co_await WaitUnscaled(0.5f);
    out.push_back("unscaled@" + std::to_string(Time::frameCount()));
    // The second wait starts when the first one ends: 30 frames and then 15 more give frame 45.
    co_await WaitUnscaled(0.25f);
    out.push_back("again@" + std::to_string(Time::frameCount()));
}

class UnscaledTimeTest : public EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override { host = scene().Create("host")->AddComponent<Host>(); }
};

TEST_F(UnscaledTimeTest, TheUnscaledClockRunsByTheStepWhileGameTimeIsFrozen) {
    Frames(30);
    Time::timeScale = 0;
    // One second passes on the unscaled clock alone, taking it from 0.5 to 1.5 while game time
    // stays at 0.5.
    Frames(60);
    EXPECT_NEAR(Time::timeAsDouble(), 0.5, 1e-5);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 1.5, 1e-5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), kStep);
    Time::timeScale = 0.5f;
    // At half speed 60 frames add 0.5 s of game time and a full second of unscaled time.
    Frames(60);
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-5);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 2.5, 1e-5);
}

TEST_F(UnscaledTimeTest, UnscaledCallsAndWaitsComeDueWhileThePausedGameWaits) {
    Time::timeScale = 0;
    std::vector<std::string> out;
    host->Invoke("game", 0.5f, [&] { out.push_back("call:game"); });
    host->InvokeUnscaled("menu", 0.5f,
                         [&] { out.push_back("call:menu@" + std::to_string(Time::frameCount())); });
    host->StartCoroutine(Waits(out));
    host->StartCoroutine(WaitsUnscaled(out));
    // One frame short of 0.5 s, so nothing may have come due yet.
    Frames(29);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(host->IsInvoking("menu"));
    Frames(1);  // 0.5 s of unscaled time: the call first, as it was queued first
    EXPECT_EQ(out, (std::vector<std::string>{"call:menu@30", "unscaled@30"}));
    Frames(15);
    EXPECT_EQ(out.back(), "again@45");
    Frames(600);  // the game-time ones wait for the game
    EXPECT_EQ(out.size(), 3u);
    Time::timeScale = 1;
    // The game-time waits still need their full half second, so they end at frame 30 + 15 + 600 +
    // 30 = 675.
    Frames(30);
    EXPECT_EQ(out.size(), 5u);
    EXPECT_EQ(out[3], "call:game");
    EXPECT_EQ(out[4], "game@675");
}

TEST_F(UnscaledTimeTest, UnscaledCallsRepeatCancelByNameAndDieWithTheirOwner) {
    Time::timeScale = 0;
    int ticks = 0, cancelled = 0, orphaned = 0;
    host->InvokeRepeatingUnscaled("tick", 0.f, 0.25f, [&] { ++ticks; });
    host->InvokeUnscaled("gone", 0.1f, [&] { ++cancelled; });
    host->CancelInvoke("gone");
    EXPECT_FALSE(host->IsInvoking("gone"));
    Host* other = scene().Create("other")->AddComponent<Host>();
    other->InvokeUnscaled("late", 0.1f, [&] { ++orphaned; });
    // Destroyed before its 0.1 s has passed, so the call must be dropped along with its owner.
    scene().Destroy(other->gameObject());
    Frames(61);  // 1 s and a frame: at 0, 0.25, 0.5, 0.75 and 1
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(orphaned, 0);
    // Without a name the cancel reaches the repeating call too, and the count stays at 5.
    host->CancelInvoke();
    Frames(60);
    EXPECT_EQ(ticks, 5);
}

TEST_F(UnscaledTimeTest, AnUnscaledTweenPlaysWhileGameTweensStandStill) {
    Time::timeScale = 0;
    GameObject* dialog = scene().Create("dialog");
    GameObject* ball = scene().Create("ball");
    dialog->transform().localScale = glm::vec3(0.5f);
    TweenParams menu;
    menu.time = 0.5f;
    menu.delay = 0.25f;  // the delay counts on the same clock
    // Linear easing makes the halfway value a plain average: 0.5 + 0.5 * (1 - 0.5) = 0.75.
    menu.ease = EaseType::linear;
    menu.unscaled = true;
    bool shown = false;
    menu.onComplete = [&] { shown = true; };
    Tween::ScaleTo(dialog, glm::vec3(1.f), menu);
    TweenParams play;
    play.time = 0.5f;
    Tween::MoveTo(ball, {3, 0, 0}, play);
    // These 15 frames use up the 0.25 s delay, so the scale has not moved. The tween itself takes
    // the next 30.
    Frames(15);
    EXPECT_FLOAT_EQ(dialog->transform().localScale.x, 0.5f);
    Frames(15);  // halfway
    EXPECT_NEAR(dialog->transform().localScale.x, 0.75f, 1e-4);
    Frames(15);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(dialog->transform().localScale.x, 1.f);
    EXPECT_FLOAT_EQ(ball->transform().position().x, 0.f);
    EXPECT_TRUE(Tween::IsTweening(ball));
    // The ball's tween has been waiting at its start, so it needs its whole 0.5 s from here.
    Time::timeScale = 1;
    Frames(30);
    EXPECT_FLOAT_EQ(ball->transform().position().x, 3.f);
}

}  // namespace
}  // namespace lumo::test
