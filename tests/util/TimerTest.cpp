/*
 * Checks when a delayed call runs and what cancels it. Components or the test body schedule
 * callbacks that record themselves, frames are advanced through the fixture, and the records are
 * compared at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/EngineFixture.h"
#include "util/Timer.h"

namespace lumo::test {
namespace {

struct Owner : Component {};

class TimerTest : public EngineTest {};

TEST_F(TimerTest, RunsOnceAfterTheDelayOrOnTheNextFrame) {
    struct Scheduling : Component {
        float delay = 0;
        std::vector<uint64_t> ran;
        void Update() override {
            // Schedules once only, so a second entry in ran would mean that the timer repeated.
            if (Time::frameCount() == 1)
                Timer::Schedule(this, delay, [this] { ran.push_back(Time::frameCount()); });
        }
    };
    struct Case {
        float delay;
        uint64_t frame;  // the frame it runs in, scheduled during frame 1
    };
    // Zero, negative and NaN delays all run on the next frame; 0.5 s is 30 frames of 1/60 s, so 1
    // + 30 = 31.
    const Case cases[] = {{0, 2}, {-1, 2}, {NAN, 2}, {0.5f, 31}};
    std::vector<Scheduling*> s;
    for (const Case& c : cases) {
        s.push_back(scene().Create("s")->AddComponent<Scheduling>());
        s.back()->delay = c.delay;
    }
    Frames(60);
    for (size_t i = 0; i < s.size(); ++i)
        EXPECT_EQ(s[i]->ran, std::vector<uint64_t>{cases[i].frame}) << cases[i].delay;
}

TEST_F(TimerTest, TheWaitIsDroppedWithItsOwnerOrWhenCancelled) {
    auto* kept = scene().Create("kept")->AddComponent<Owner>();
    auto* doomed = scene().Create("doomed")->AddComponent<Owner>();
    GameObject* holder = scene().Create("holder");
    std::vector<const char*> ran;
    Timer::Schedule(kept, 0.2f, [&] { ran.push_back("kept"); });
    Timer::Schedule(doomed, 0.2f, [&] { ran.push_back("doomed"); });
    Timer::Schedule(holder->id(), 0.2f, [&] { ran.push_back("holder"); });
    // A null owner ties the wait to no object, so it still runs.
    Timer::Schedule(nullptr, 0.2f, [&] { ran.push_back("nobody"); });
    uint64_t cancelled = Timer::Schedule(kept, 0.2f, [&] { ran.push_back("cancelled"); });
    Timer::Cancel(cancelled);
    kept->CancelInvoke();  // delayed calls by name only
    // About 0.1 s, half the delay, so the owners are destroyed while their waits are pending.
    Frames(6);
    scene().Destroy(doomed->gameObject());
    scene().Destroy(holder);
    // An owner already destroyed is refused: the id is 0 and "late" never runs.
    EXPECT_EQ(Timer::Schedule(holder, 0, [&] { ran.push_back("late"); }), 0u);
    RunFor(0.5f);
    EXPECT_EQ(ran, (std::vector<const char*>{"kept", "nobody"}));
}

}  // namespace
}  // namespace lumo::test
