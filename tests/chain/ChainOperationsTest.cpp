/*
 * Drives a ball chain in small time steps and checks what its operations do to motion, shared
 * state, effects and sounds. Balls are placed front to rear, linked with SetLeader where they form
 * a segment, given a frame to start up and then set to a known speed, so a later change can be put
 * down to the call under test. Several operations are static and work through state in GameState
 * and SphereController, which is why looped cases that move the chain begin with GameState::Init
 * and end by emptying it. Timed results get a tolerance of a few kStep because they land on frame
 * boundaries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "chain/ControllerFixture.h"
#include "chain/GameState.h"
#include "chain/PlayToken.h"
#include "platform/Time.h"
#include "progress/LevelController.h"
#include "services/Sound.h"
#include "support/ScopedAudio.h"
#include "support/ScopedPrefs.h"

namespace lumo::test {
namespace {

using Type = Sphere::Type;
using Status = Sphere::Status;

class ChainOperationsTest : public ControllerTest {
protected:
    // Appends at the rear, so callers must create balls in order of falling x. It doesn't link the
    // new ball: neighbours stay separate segments until SetLeader joins them.
    Sphere* OnChain(float x, std::optional<Type> type = {}) {
        Sphere* b = Ball(x, type, false);
        chain->Insert(b, int(chain->spheres.size()));
        return b;
    }
    // Sets the tween target along with the speed. The target doubles as a marker: the gap test
    // below expects it to be gone once a ball has been reversed or stopped, and still present if
    // nothing touched it.
    static void Cruise(const std::vector<Sphere*>& balls, float s) {
        for (Sphere* b : balls) {
            b->SetSpeedAtOnce(s);
            b->tweeningTo = s;
        }
    }
    // Destroys the balls before emptying the list, so the next case's insert index, taken from the
    // list size, starts at 0 again.
    void Clear() {
        for (Sphere* b : Balls(chain)) b->MyDestroy();
        chain->spheres.clear();
    }
};

TEST_F(ChainOperationsTest, BackwardRollsLastUntilTheirLastEnd) {
    struct Call {
        float at;
        bool ads;
    };
    struct Case {
        const char* name;
        std::vector<Call> calls;
        // Seconds after the start at which the chain should roll forward again.
        float ends;
    };
    // A plain roll lasts 1.5 s and the offer's lasts 3 s. Overlapping rolls don't add up: the
    // second call at 0.5 s moves the end to 0.5 + 1.5 = 2 s, not 3 s, and the first roll's end at
    // 1.5 s must not interrupt it.
    const Case cases[] = {
        {"booster roll", {{0.f, false}}, 1.5f},
        {"continue offer roll", {{0.f, true}}, 3.f},
        {"two rolls in quick succession", {{0.f, false}, {0.5f, false}}, 2.f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameState::Init();
        Sphere* head = OnChain(10.f);
        Sphere* follower = OnChain(9.48f);
        follower->SetLeader(head);
        Step();
        Cruise({head, follower}, 1.f);
        head->tweeningTo.reset();
        const float start = Time::time();
        size_t next = 0;
        // Four seconds leave a full second of forward motion to check after the longest roll.
        for (int f = 0; f < int(4.f / kStep); ++f) {
            const float t = Time::time() - start;
            // A call goes out on the first frame at or after its time, since frame times need not
            // hit 0.5 s exactly.
            while (next < k.calls.size() && t >= k.calls[next].at) {
                k.calls[next].ads ? SphereController::BackwardAds() : SphereController::Backward();
                ++next;
            }
            const float x = head->transform().position().x;
            Step();
            const float dx = head->transform().position().x - x;
            // Two steps on either side of a change of direction go unchecked, as the exact frame
            // of the switch may vary. Inside the roll the head moves back BACKWARD_SPEED * kStep
            // per frame; afterwards it is back at speed 1, which is kStep per frame.
            if (t > 2 * kStep && t < k.ends - 2 * kStep) {
                EXPECT_NEAR(dx, -Sphere::BACKWARD_SPEED * kStep, 1e-5f) << t;
                EXPECT_TRUE(GameState::IsBackwarding()) << t;
            } else if (t > k.ends + 2 * kStep) {
                EXPECT_NEAR(dx, kStep, 1e-5f) << t;
                EXPECT_FALSE(GameState::IsBackwarding()) << t;
            }
        }
        // The pair started 0.52 apart and must keep its spacing through both changes of direction.
        EXPECT_NEAR(head->transform().position().x - follower->transform().position().x, Sphere::SPACING,
                    1e-5f);
        EXPECT_EQ(follower->direction(), 1);
        // The end is kept as an absolute time, so the start is taken off before comparing.
        EXPECT_NEAR(SphereController::endBackwardingTime() - start, k.ends, 2 * kStep);
        Clear();
    }
}

TEST_F(ChainOperationsTest, APauseEndsFiveSecondsAfterItsFirstCallAndHoldsTheNextWave) {
    SphereController::Pause();
    const float first = Time::time();
    EXPECT_TRUE(SphereController::isPausing());
    RunFor(2.f);
    SphereController::Pause();  // moves the end, but the first switch-off still comes at 5 s
    // The second call came at 2 s, so the recorded end is 2 + 5 = 7 s, although the pausing flag
    // drops at 5 s.
    EXPECT_NEAR(SphereController::endPausedTime(), first + 7.f, 2 * kStep);
    ASSERT_TRUE(RunUntil([] { return !SphereController::isPausing(); }, 4.f));
    EXPECT_NEAR(Time::time() - first, 5.f, 2 * kStep);
    // Runs on to about 8 s, past the recorded end at 7 s, to show that the pause doesn't come back
    // in between.
    RunFor(3.f);
    EXPECT_FALSE(SphereController::isPausing());

    // A wave due at 3.5 s waits for a pause taken at 3 s to end at 8 s.
    record->attacks = {Listed("1 2")};
    SphereController* c = Controller();
    Frames(1);
    const float began = Time::time();
    RunFor(3.f);
    SphereController::Pause();
    // The wait starts at 3 s, so the 6 s limit reaches 9 s, one second beyond the expected spawn.
    ASSERT_TRUE(RunUntil([&] { return c->ballSpawned > 0; }, 6.f));
    EXPECT_NEAR(Time::time() - began, 8.f, 3 * kStep);
}

TEST_F(ChainOperationsTest, ArrangingAGapReversesMatchingTailsAndStopsTheOthers) {
    // Unchanged means still cruising at speed 1 with the tween target in place, unlike Stopped,
    // which also faces forward but has speed 0.
    enum Outcome { Reversed, Stopped, Unchanged };
    struct Case {
        const char* name;
        Type tail;    // the front segment's tail, t
        Type behind;  // the head of the segment behind it, p
        bool reversing;
        bool exploding;
        bool closedMeanwhile;  // something linked behind t before the delayed reverse
        Outcome now;
        Outcome later;  // 0.35 s on
    };
    const Case cases[] = {
        {"same colour", Type::Sphere2, Type::Sphere2, false, false, false, Reversed, Reversed},
        {"other colour", Type::Sphere2, Type::Sphere3, false, false, false, Stopped, Stopped},
        {"pusher behind", Type::Sphere2, Type::Pusher, false, false, false, Reversed, Reversed},
        {"wild ball behind", Type::Sphere2, Type::MultiColor, false, false, false, Reversed, Reversed},
        {"wild tail", Type::MultiColor, Type::Sphere4, false, false, false, Reversed, Reversed},
        {"already reversing", Type::Sphere2, Type::Sphere2, true, false, false, Unchanged, Unchanged},
        {"after an explosion", Type::Sphere2, Type::Sphere2, false, true, false, Stopped, Reversed},
        {"after an explosion, closed meanwhile", Type::Sphere2, Type::Sphere2, false, true, true, Stopped,
         Stopped},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameState::Init();
        // Declared outside the if so that the token is still held at the later check, where
        // IsReversing must stay true for this case.
        PlayToken another;  // a reverse already running elsewhere
        if (k.reversing) another = PlayToken(GameState::State::Reversing);
        Sphere* f = OnChain(6.f, Type::Sphere1);
        Sphere* t = OnChain(5.48f, k.tail);
        Sphere* p = OnChain(3.f, k.behind);
        Sphere* q = OnChain(0.5f, Type::Sphere5);  // the last ball, near the entry: left alone
        t->SetLeader(f);
        q->SetLeader(p);
        Frames(1);  // their own start-up is over
        Cruise({f, t, p, q}, 1.f);
        // The gap under test lies between t at 5.48 and p at 3. The types on its two sides decide
        // what happens to the front segment, f and t.
        chain->ArrangeSpheres(k.exploding);
        auto check = [&](Outcome o) {
            for (Sphere* b : {f, t}) {
                EXPECT_EQ(b->speed, o == Reversed ? Sphere::REVERSE_SPEED : o == Stopped ? 0.f : 1.f);
                EXPECT_EQ(b->direction(), o == Reversed ? -1 : 1);
                EXPECT_EQ(b->tweeningTo.has_value(), o == Unchanged);
            }
            // The balls behind the gap keep their speed at both checks, whatever the front segment
            // does.
            EXPECT_EQ(p->speed, 1.f);
            EXPECT_EQ(q->speed, 1.f);
        };
        check(k.now);
        // After an explosion the balls stand still at first, yet the reversing state is already on
        // because the delayed reverse has claimed it.
        EXPECT_EQ(GameState::IsReversing(), k.now == Reversed || k.exploding || k.reversing);
        // Gives t a follower while the reverse is still waiting. When the delay runs out there is
        // no gap left to close, so the segment stays stopped and the reversing state is released.
        if (k.closedMeanwhile) t->SetFollower(p);
        RunFor(0.35f);
        check(k.later);
        EXPECT_EQ(GameState::IsReversing(), k.later == Reversed || k.reversing);
        Clear();
    }

    // The last ball's segment stops once it is 1.04 into the track; a pusher tail is passed over.
    for (float x : {0.9f, 1.2f}) {
        Sphere* head = OnChain(x + 1.f);
        Sphere* tail = OnChain(x);
        tail->SetLeader(head);
        Frames(1);
        Cruise({head, tail}, 1.f);
        chain->ArrangeSpheres(false);
        // The two starts lie on either side of the threshold: with the tail at 0.9 the segment
        // keeps speed 1, with the tail at 1.2 it stops.
        EXPECT_EQ(head->speed, x >= SphereController::NEW_SEGMENT_DISTANCE ? 0.f : 1.f) << x;
        Clear();
    }
    Sphere* front = OnChain(4.f, Type::Sphere1);
    // Built with Ball<Pusher> and inserted by hand, because OnChain makes a plain Sphere. Index 1
    // puts it directly behind front.
    Sphere* pusher = Ball<Pusher>(3.48f, Type::Pusher, false);
    chain->Insert(pusher, 1);
    pusher->SetLeader(front);
    Sphere* rear = OnChain(2.f, Type::Sphere3);
    Frames(1);
    Cruise({front, pusher, rear}, 1.f);
    chain->ArrangeSpheres(false);
    // There is a gap behind the pusher too, from 3.48 to 2, and the colours differ, yet the
    // segment rolls on because its tail is a pusher.
    EXPECT_EQ(front->speed, 1.f);
    EXPECT_EQ(rear->speed, 0.f);  // the last ball, 2 units in
}

// A reverse usually ends when its segment reaches the one behind. When it ends short of that (the
// segment is stopped or gone) the chain gives the token back on its next step; a reverse still
// waiting out its delay keeps it. A stopped segment faces the hole again, so a push moves it on.
TEST_F(ChainOperationsTest, AReverseThatEndsShortOfTheSegmentBehindGivesItsTokenBack) {
    enum class End { Stopped, Gone };
    for (End end : {End::Stopped, End::Gone}) {
        SCOPED_TRACE(end == End::Stopped ? "stopped" : "gone");
        GameState::Init();
        Sphere* f = OnChain(6.f, Type::Sphere1);
        Sphere* t = OnChain(5.48f, Type::Sphere2);
        Sphere* p = OnChain(3.f, Type::Sphere2);
        t->SetLeader(f);
        Frames(1);
        Cruise({f, t, p}, 1.f);
        // With true the roll back is delayed: it is still pending at 0.2 s and under way by 0.35
        // s, and the two waits below sample those moments.
        chain->Reverse(t, true);
        RunFor(0.2f);
        chain->LateUpdate();
        EXPECT_TRUE(GameState::IsReversing()) << "waiting to roll back";
        RunFor(0.15f);
        ASSERT_EQ(f->direction(), -1);
        chain->LateUpdate();
        EXPECT_TRUE(GameState::IsReversing()) << "rolling back";
        if (end == End::Stopped) {
            // Stopping the tail turns the whole segment, so f must face forward again as well.
            chain->Stop(t);
            EXPECT_EQ(f->direction(), 1);
            EXPECT_EQ(t->direction(), 1);
        } else {
            f->MyDestroy();
            t->MyDestroy();
        }
        chain->LateUpdate();
        EXPECT_FALSE(GameState::IsReversing());
        Clear();
    }
}

TEST_F(ChainOperationsTest, HiddenBallsShowTheirColourAndCoversBreakALayerAtATime) {
    Sphere* hidden = Made(Type::Hidden, 2.f);
    hidden->hiddenType = Type::Sphere4;
    Sphere* plain = Made(Type::Sphere2, 1.f);
    Frames(1);
    auto sprite = [](Sphere* b) { return b->gameObject()->GetComponentInChildren<SpriteRenderer>()->sprite; };
    const SpritePtr plainSprite = sprite(plain);

    // Neither a ball that isn't hidden nor a null pointer may change a type or start an effect.
    SphereController::RevealHiddenSphere(plain);
    SphereController::RevealHiddenSphere(nullptr);
    EXPECT_EQ(plain->type, Type::Sphere2);
    EXPECT_EQ(Live("hiddenExplosion"), 0);
    SphereController::RevealHiddenSphere(hidden);
    EXPECT_EQ(hidden->type, Type::Sphere4);
    // Sprites are indexed from 0, so Sphere4 uses entry 3.
    EXPECT_EQ(sprite(hidden), registry->sphereMaterials[3]);
    EXPECT_EQ(sprite(plain), plainSprite);
    GameObject* fx = scene().Find("hiddenExplosion");
    ASSERT_NE(fx, nullptr);
    // The effect is a child of the ball, so it travels with it while it plays.
    EXPECT_EQ(fx->transform().parent(), &hidden->transform());
    EXPECT_EQ(fx->transform().position(), glm::vec3(2.f, 0.f, -0.3f));
    SphereController::RevealHiddenSphere(hidden);  // shown once
    EXPECT_EQ(Live("hiddenExplosion"), 1);
    RunFor(3.1f);
    EXPECT_EQ(Live("hiddenExplosion"), 0);

    struct Case {
        // A pointer to member lets the same steps run on the ice and the protect counter.
        int Sphere::*layer;
        void (*brk)(Sphere*);
    };
    for (Case k : {Case{&Sphere::iceLayer, &SphereController::BreakIceSphere},
                   Case{&Sphere::protectLayer, &SphereController::BreakProtectSphere}}) {
        // Two layers go 2, 1, 0; the third break and the null call must leave the count at 0
        // rather than take it to -1.
        plain->*k.layer = 2;
        k.brk(plain);
        EXPECT_EQ(plain->*k.layer, 1);
        k.brk(plain);
        k.brk(plain);  // nothing left
        k.brk(nullptr);
        EXPECT_EQ(plain->*k.layer, 0);
    }
}

TEST_F(ChainOperationsTest, ShieldsDropOnTheTrackAfterTheirWaits) {
    struct Case {
        bool on;
        int count;
        int expected;
    };
    for (Case k : {Case{true, 3, 3}, Case{false, 3, 0}, Case{true, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << k.on << " " << k.count);
        // The record is filled in before the controller exists, because the controller takes its
        // count from it when it starts.
        record->IsKhien = k.on;
        record->SoLuongKhien = k.count;
        record->time_min = 1.f;
        record->time_max = 2.f;
        SphereController* c = Controller();
        Frames(1);
        EXPECT_EQ(c->soluongKhien, k.count);
        std::vector<GameObject*> shields;
        std::vector<float> times;
        float last = Time::time();
        // Three waits of at most 2 s need 6 s, so 8 s leaves room to notice a shield too many.
        for (int f = 0; f < int(8.f / kStep); ++f) {
            Frames(1);
            // Picks up objects whose name begins with "shield" and that weren't seen in an earlier
            // frame.
            for (const auto& o : scene().objects())
                if (!o->IsDestroyed() && o->name.rfind("shield", 0) == 0 &&
                    std::find(shields.begin(), shields.end(), o.get()) == shields.end()) {
                    shields.push_back(o.get());
                    // Measures from the previous shield, or from the start of the loop for the
                    // first, so each entry is a single wait between time_min and time_max.
                    times.push_back(Time::time() - last);
                    last = Time::time();
                }
        }
        ASSERT_EQ(int(shields.size()), k.expected);
        for (size_t i = 0; i < shields.size(); ++i) {
            const glm::vec3 at = shields[i]->transform().position();
            EXPECT_FLOAT_EQ(at.z, -0.3f);
            EXPECT_EQ(at.x, std::round(at.x));  // a point of the track
            EXPECT_GE(times[i], 1.f - kStep);
            EXPECT_LE(times[i], 2.f + kStep);
        }
        // The counter runs down to 0 as shields drop, but keeps its value when they are switched
        // off.
        EXPECT_EQ(c->soluongKhien, k.on ? 0 : k.count);
        // Leftover shields would be counted again in the next case, and a leftover controller
        // could go on dropping its own.
        for (GameObject* o : shields) scene().Destroy(o);
        scene().Destroy(c->gameObject());
        Frames(1);
    }
}

TEST_F(ChainOperationsTest, SmokeShowsWhileTheFrontBallIsWithinTwoAndAHalfOfTheHole) {
    ScopedPrefs prefs;
    ScopedAudio audio;
    scene().Create("services")->AddComponent<Sound>();
    LevelController::SetCurrentLevel(11);
    // Segments of 0.5 to the hole at x = 5: the distance from a segment's start is exact.
    std::vector<glm::vec3> halves;
    for (int i = 0; i <= 10; ++i) halves.push_back({0.5f * float(i), 0, 0});
    paths->waypoints[0] = halves;
    // This flag is shared state, so it is set back at the end of the test.
    GameState::pauseGame() = true;  // the ball stays where it is put
    SphereController* c = Controller();
    Frames(1);
    const float started = Time::time();
    Sphere* front = Ball(3.f, Type::Sphere1, false);
    // The ball is attached to the controller made here, not to the fixture's chain, hence the
    // parent, controller and Insert steps done by hand.
    front->transform().SetParent(&c->transform(), true);
    front->controller = c;
    c->Insert(front, 0);
    front->pathIndex = 6;  // 2.0 from the hole
    ASSERT_TRUE(RunUntil([&] { return bool(c->smokeHole); }, 3.f));
    EXPECT_NEAR(Time::time() - started, 2.f, 2 * kStep);
    EXPECT_EQ(c->levelsound, 11);
    EXPECT_EQ(c->smokeHole->transform().position(), glm::vec3(5.f, 0.f, -0.4f));
    EXPECT_EQ(audio.backend().PlaysOf("Warming").size(), 1u);

    // Hides the fixture's Step() from here on; time is advanced with RunFor instead.
    struct Step {
        int pathIndex;
        bool smoke;
    };
    Ref<GameObject> shown = c->smokeHole;
    // With 0.5 per segment, index 7 is 1.5 from the hole, 5 is 2.5, 4 is 3 and 6 is 2. Index 5
    // sits exactly on the limit and shows no smoke, so the distance must be below 2.5.
    for (Step s : {Step{7, true}, Step{5, false}, Step{4, false}, Step{6, true}}) {
        front->pathIndex = s.pathIndex;
        RunFor(0.35f);
        EXPECT_EQ(bool(c->smokeHole), s.smoke) << s.pathIndex;
        EXPECT_EQ(Live("smoke"), s.smoke ? 1 : 0);
        if (s.pathIndex == 7) EXPECT_EQ(c->smokeHole, shown);  // the same smoke stays
    }
    // One play for the first smoke and one for its return at index 6; staying in range at index 7
    // doesn't repeat the sound.
    EXPECT_EQ(audio.backend().PlaysOf("Warming").size(), 2u);
    // No balls left: the track is cleared and the smoke goes.
    LevelController::SetCurrentLevel(10);
    front->MyDestroy();
    RunFor(0.35f);
    EXPECT_FALSE(c->smokeHole);
    EXPECT_EQ(Live("smoke"), 0);
    EXPECT_EQ(c->levelsound, 10);
    GameState::pauseGame() = false;
}

TEST_F(ChainOperationsTest, EachOperationPlaysItsSoundAtHalfVolume) {
    ScopedPrefs prefs;
    ScopedAudio audio;
    scene().Create("services")->AddComponent<Sound>();
    Sphere* a = OnChain(3.f, Type::Hidden);
    Sphere* b = OnChain(2.f, Type::Sphere1);
    // Two layers give both break calls below something to remove.
    b->iceLayer = b->protectLayer = 2;
    struct Case {
        const char* clip;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Pause", [] { SphereController::Pause(); }},
        {"MoveBack", [] { SphereController::Backward(); }},
        {"BallHidden", [&] { SphereController::RevealHiddenSphere(a); }},
        {"Bang", [&] { SphereController::BreakIceSphere(b); }},
        {"Bang", [&] { chain->DoReverse(b); }},
    };
    for (const Case& k : cases) {
        // Plays are cleared before each run, so a count of 1 belongs to this operation alone.
        audio.backend().ClearPlays();
        k.run();
        ASSERT_EQ(audio.backend().plays().size(), 1u) << k.clip;
        EXPECT_EQ(audio.backend().plays()[0].clip, k.clip);
        EXPECT_FLOAT_EQ(audio.backend().plays()[0].volume, 0.5f);
    }
    audio.backend().ClearPlays();
    // A protect layer is really there to break, so the silence doesn't come from a call that had
    // nothing to do.
    SphereController::BreakProtectSphere(b);  // silent
    EXPECT_TRUE(audio.backend().plays().empty());

    // The level opens with the star sound when the trace ball sets off.
    SphereController* c = Controller();
    RunFor(0.6f);
    EXPECT_EQ(audio.backend().PlaysOf("StarLevel").size(), 1u);
    // At 0.6 s the opening sound has played but no ball has joined the chain yet.
    EXPECT_EQ(c->spheres.size(), 0u);
}

}  // namespace
}  // namespace lumo::test
