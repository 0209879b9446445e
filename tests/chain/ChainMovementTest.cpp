#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chain/ChainFixture.h"
#include "chain/PlayToken.h"
#include "chain/Pusher.h"
#include "chain/Sphere.h"
#include "chain/Trace.h"
#include "platform/Time.h"

namespace lumo::test {
namespace {

using Type = Sphere::Type;
using Status = Sphere::Status;

class ChainMovementTest : public ChainTest {
protected:
    // A ball of this chain, in its list and reporting its removal to it.
    Sphere* Listed(float x, std::optional<Type> type = {}) {
        Sphere* b = Ball(x, type, false);
        chain->Insert(b, int(chain->spheres.size()));
        return b;
    }

    // Track length from the entry to the ball, counted as the track queries count it: to the start
    // of its segment along the polyline, then straight to the ball.
    float Arc(const Sphere* b) const {
        const auto& p = paths->waypoints[0];
        float length = 0;
        for (int i = 0; i < b->pathIndex; ++i) length += glm::distance(p[i], p[i + 1]);
        return length + glm::distance(b->transform().position(), p[b->pathIndex]);
    }

    float OffTrack(const Sphere* b) const {
        const auto& p = paths->waypoints[0];
        const glm::vec3 at = b->transform().position();
        float best = 1e9f;
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            const glm::vec3 d = p[i + 1] - p[i];
            const float t = std::clamp(glm::dot(at - p[i], d) / glm::dot(d, d), 0.f, 1.f);
            best = std::min(best, glm::distance(at, p[i] + t * d));
        }
        return best;
    }

    // Every ball at speed s with no ease target (the entry slow-down is over).
    static void Cruise(const std::vector<Sphere*>& balls, float s) {
        for (Sphere* b : balls) {
            b->SetSpeedAtOnce(s);
            b->tweeningTo.reset();
        }
    }

    // The chain step in its two halves, so that a test can look between them: once the late list
    // has run, the new ball's match test may rearrange the chain.
    void MoveAll() {
        for (size_t i = 0; i < chain->spheres.size(); ++i)
            if (Sphere* s = chain->spheres[i].get()) s->MyUpdate();
    }
    void LateAll() {
        while (!chain->lateUpdateSpheres.empty()) {
            Ref<Sphere> s = chain->lateUpdateSpheres.front();
            chain->lateUpdateSpheres.erase(chain->lateUpdateSpheres.begin());
            if (s) s->MyLateUpdate();
        }
    }

    // A shot that touched the chain, sliding in between the partners at list index `at` (the way a
    // contact starts it).
    Sphere* Joining(glm::vec3 at, Sphere* jointLeader, Sphere* jointFollower, int index) {
        GameObject* o = scene().Create("shot");
        Sphere* s = o->AddComponent<Sphere>();
        o->transform().SetPosition(at);
        s->controller = chain;
        s->pathIndex = jointFollower ? jointFollower->pathIndex : jointLeader ? jointLeader->pathIndex : 0;
        s->BeginJoining();
        s->jointLeader = jointLeader;
        s->jointFollower = jointFollower;
        chain->Insert(s, index);
        s->PushHeadToJoin();
        s->beginJointTime = Time::time();
        return s;
    }
};

TEST_F(ChainMovementTest, FollowersWaitAtTheEntryUntilTheirLeaderIsHalfABallIn) {
    // A bend right after the entry: followers keep to the polyline instead of cutting across.
    paths->waypoints[0] = {{0, 0, 0}, {0.3f, 0, 0}, {0.3f, 0.4f, 0}, {0.3f, 3, 0}};
    chain->defaultSpeed = 0.75f;
    Sphere* head = Listed(0);
    Sphere* f1 = Listed(0);
    Sphere* f2 = Listed(0);
    Link({head, f1, f2});
    const glm::vec3 entry(0.f);
    auto check = [&](const Sphere* leader, const Sphere* follower) {
        const float lead = Arc(leader);
        if (std::fabs(lead - Sphere::SPACING) < 1e-4f) return;  // on the threshold itself
        if (lead < Sphere::SPACING) {
            EXPECT_EQ(follower->transform().position(), entry);
        } else {
            EXPECT_NEAR(lead - Arc(follower), Sphere::SPACING, 1e-4f);
            EXPECT_LT(OffTrack(follower), 1e-5f);
        }
    };
    for (int frame = 0; frame < 150; ++frame) {
        SCOPED_TRACE(frame);
        Step();
        check(head, f1);
        check(f1, f2);
    }
    EXPECT_GT(Arc(f2), 0.7f);  // the last one is well on its way by now
    EXPECT_EQ(f2->speed, 0.75f);
}

TEST_F(ChainMovementTest, AHeadCrossesAsManyPointsAsItsStepCovers) {
    // Short segments of 0.01: a frame's step crosses several; the hole is at x = 0.2.
    std::vector<glm::vec3> shortSegments;
    for (int i = 0; i <= 20; ++i) shortSegments.push_back({0.01f * float(i), 0, 0});
    struct Case {
        const char* name;
        float x;
        int pathIndex;
        int direction;
        float speed;  // per frame of 1/60 s
        int expectedIndex;
        float expectedX;
    };
    const Case cases[] = {
        {"forward over four points", 0.f, 0, 1, 2.7f, 4, 0.045f},
        {"backward over four points", 0.155f, 15, -1, 2.4f, 11, 0.115f},
        // The walk stops at the last segment; the ball goes on in a straight line and falls next time.
        {"never past the last segment", 0.165f, 16, 1, 6.f, 19, 0.265f},
        {"backward past the entry", 0.005f, 0, -1, 1.2f, 0, -0.015f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        paths->waypoints[0] = shortSegments;
        chain->defaultSpeed = k.speed;
        main->numBallFallHoles = 0;
        Sphere* b = Listed(k.x);
        b->pathIndex = k.pathIndex;
        b->SetDirection(k.direction);
        Step();
        ASSERT_EQ(b->status, Status::Moving);
        EXPECT_EQ(b->pathIndex, k.expectedIndex);
        EXPECT_NEAR(b->transform().position().x, k.expectedX, 1e-5f);
        if (k.expectedIndex == 19) {
            Step();
            EXPECT_EQ(b->status, Status::Destroyed);
            EXPECT_TRUE(b->isFallingHole);
            EXPECT_EQ(main->numBallFallHoles, 1);
        } else {
            b->MyDestroy();
        }
        EXPECT_TRUE(chain->spheres.empty());
    }
}

TEST_F(ChainMovementTest, AHeadThatFallsLeavesTheListAndItsFollowerWaitsAFrame) {
    Sphere* a = Listed(4.99f);
    Sphere* b = Listed(4.47f);
    Sphere* c = Listed(2.f);
    b->SetLeader(a);
    Step();  // a falls; b takes its list place and is not stepped again this frame
    EXPECT_EQ(a->status, Status::Destroyed);
    EXPECT_EQ(main->numBallFallHoles, 1);
    ASSERT_EQ(chain->spheres.size(), 2u);
    EXPECT_EQ(chain->spheres[0].get(), b);
    EXPECT_TRUE(b->isHeader());
    EXPECT_EQ(b->transform().position().x, 4.47f);
    EXPECT_NEAR(c->transform().position().x, 2.f + kStep, 1e-5f);
    Step();
    EXPECT_NEAR(b->transform().position().x, 4.47f + kStep, 1e-5f);
    EXPECT_EQ(main->numBallFallHoles, 1);
}

TEST_F(ChainMovementTest, APauseHoldsOnlyHeadsAtTheLevelSpeed) {
    struct Case {
        const char* name;
        bool item;    // the pause item
        bool dialog;  // a pausing dialog
        bool trace;
        float speed;
        bool stands;
    };
    const Case cases[] = {
        {"item, level speed", true, false, false, 1.f, true},
        {"item, level speed within float tolerance", true, false, false, 1.0000001f, true},
        {"item, pushed head", true, false, false, 1.f + Sphere::PUSH_SPEED, false},
        {"item, head still easing", true, false, false, 0.6f, false},
        {"item, trace at the level speed", true, false, true, 1.f, true},
        {"dialog, any speed", false, true, false, 4.5f, true},
        {"dialog, trace", false, true, true, 3.f, false},
        {"no pause", false, false, false, 1.f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SphereController::isPausing() = GameState::pauseGame() = false;
        chain->spheres.clear();
        Sphere* head = k.trace ? Ball<Trace>(2.f, {}, false) : Listed(2.f);
        Sphere* follower = Listed(1.48f);
        follower->SetLeader(head);
        Step();
        Cruise({head, follower}, k.speed);
        SphereController::isPausing() = k.item;
        GameState::pauseGame() = k.dialog;
        const float x = head->transform().position().x;
        const glm::quat spin = follower->transform().rotation();
        Step();
        EXPECT_EQ(head->isPausing, k.stands);
        EXPECT_EQ(follower->isPausing, k.stands);
        if (k.stands) {
            EXPECT_EQ(head->transform().position().x, x);
            EXPECT_EQ(follower->transform().rotation(), spin);
        } else {
            EXPECT_NEAR(head->transform().position().x, x + k.speed * kStep, 1e-5f);
            EXPECT_NE(follower->transform().rotation(), spin);
        }
        EXPECT_NEAR(head->transform().position().x - follower->transform().position().x, Sphere::SPACING,
                    1e-5f);
        scene().Destroy(head->gameObject());
        follower->MyDestroy();
    }
}

TEST_F(ChainMovementTest, SetSpeedEasesToItsTargetOnlyWhenThereIsTimeLeftAndNoBonus) {
    struct Case {
        const char* name;
        std::optional<float> target;
        float timeLeft;
        bool pushing;
        bool replacing;
        float now;      // speed right after SetSpeed(4)
        float halfway;  // after half the time left (or half a second)
    };
    const Case cases[] = {
        {"target, no time left", 1.5f, 0.f, false, false, 1.5f, 1.5f},
        {"target, a second left", 1.5f, 1.f, false, false, 4.f, 2.75f},
        {"pushed head", 1.5f, 1.f, true, false, 4.f, 4.f},
        {"replacing a pusher", 1.5f, 1.f, false, true, 4.f, 4.f},
        {"no target", std::nullopt, 1.f, false, false, 4.f, 4.f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Sphere* b = Ball(1, {}, false);
        Frames(1);  // its own entry set-up is done
        chain->endSlowDownTime = Time::time() + k.timeLeft;
        b->tweeningTo = k.target;
        b->pushing = k.pushing;
        b->replacingPusher = k.replacing;
        b->SetSpeed(4.f);
        EXPECT_EQ(b->speed, k.now);
        EXPECT_EQ(b->IsEasingSpeed(), k.now != k.halfway);
        RunFor(0.5f);
        EXPECT_NEAR(b->speed, k.halfway, 0.05f);
        // A later SetSpeedAtOnce ends any ease.
        b->SetSpeedAtOnce(0.25f);
        RunFor(0.2f);
        EXPECT_EQ(b->speed, 0.25f);
        b->MyDestroy();
    }
}

// A shot joins the chain a-b | c-d (a the head nearest the hole). With two partners the gap must
// open past 1.014 first; with one it completes on the first frame after 0.06 s; with none it is
// dropped.
TEST_F(ChainMovementTest, JoiningCompletesByItsPartnersAndRestoresTheChainSpeed) {
    paths->waypoints[0] = Line(11);
    enum Where { Between, InFront, Behind, Nowhere };
    struct Case {
        const char* name;
        Where where;
        bool headEndsReplacement;  // the front head was to end a pusher replacement on this join
        float chainSpeed;          // of every ball once joined
    };
    const Case cases[] = {
        {"between two partners", Between, false, 1.f},
        // The replacement bonus the front head carried comes off the whole chain.
        {"between, ending a replacement", Between, true, 1.f - Sphere::REPLACE_SPEED},
        {"in front of the head", InFront, false, 1.f},
        // The push and the speed before it cancel: the front part stops.
        {"behind the tail", Behind, false, 0.f},
        {"no partners", Nowhere, false, 1.f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameState::Init();
        chain->matchRequests.clear();
        // No two neighbours share a colour (the shot is Sphere1): no run forms.
        Sphere* a = Listed(5.f, Type::Sphere2);
        Sphere* b = Listed(4.48f, Type::Sphere3);
        Sphere* c = Listed(3.96f, Type::Sphere4);
        Sphere* d = Listed(3.44f, Type::Sphere5);
        Link({a, b, c, d});
        Step();
        Cruise({a, b, c, d}, 1.f);
        if (k.headEndsReplacement) {
            a->pendingEndReplacingPusher = true;
            chain->BeginReplacingPusher();  // the chain holds the replacement's token
        }
        Sphere* shot = nullptr;
        switch (k.where) {
            case Between:
                shot = Joining({4.2f, 0.3f, 0}, b, c, 2);
                break;
            case InFront:
                shot = Joining({5.4f, 0.3f, 0}, nullptr, a, 0);
                break;
            case Behind:
                shot = Joining({3.f, 0.3f, 0}, d, nullptr, 4);
                break;
            case Nowhere:
                shot = Joining({3.f, 0.3f, 0}, nullptr, nullptr, 4);
                break;
        }
        const float began = Time::time();
        if (k.where == Between || k.where == Behind) {
            EXPECT_EQ(a->speed, 1.f + Sphere::PUSH_SPEED);
            EXPECT_TRUE(a->pushing);
            EXPECT_EQ(shot->speedBeforePushing, 1.f);
        }
        if (k.where == Between) {
            EXPECT_EQ(b->follower(), nullptr);
            EXPECT_TRUE(c->isHeader());
        }
        if (k.where == Nowhere) {
            Step();
            EXPECT_EQ(shot->status, Status::Destroyed);
            EXPECT_TRUE(GameState::IsNormal());
            EXPECT_EQ(chain->spheres.size(), 4u);
        } else {
            float gapBefore = b->transform().position().x - c->transform().position().x;
            float cBefore = c->transform().position().x;
            int frames = 0;
            bool done = false;
            while (!done && frames < 60) {
                engine.Step(kStep);
                MoveAll();
                ++frames;
                done = !chain->lateUpdateSpheres.empty();
                // The test runs at the shot's turn, after b has moved and before c has.
                const float gapSeen = b->transform().position().x - cBefore;
                if (k.where == Between) {
                    EXPECT_EQ(done, gapSeen > 1.014f) << gapSeen;
                    if (done) EXPECT_LE(gapBefore, 1.014f + 1e-4f);
                } else {
                    EXPECT_EQ(done, Time::time() - began > Sphere::JOIN_TIME);
                }
                if (!done) LateAll();
                gapBefore = b->transform().position().x - c->transform().position().x;
                cBefore = c->transform().position().x;
            }
            ASSERT_TRUE(done);
            if (k.where == Between) EXPECT_GT(frames, int(Sphere::JOIN_TIME / kStep) + 1);
            const std::vector<Sphere*> order = k.where == Between   ? std::vector<Sphere*>{a, b, shot, c, d}
                                               : k.where == InFront ? std::vector<Sphere*>{shot, a, b, c, d}
                                                                    : std::vector<Sphere*>{a, b, c, d, shot};
            // The front part and the shot run at the rear part's speed again.
            for (Sphere* x : order) {
                const bool rear = k.where == Between && (x == c || x == d);
                EXPECT_FLOAT_EQ(x->speed, rear ? 1.f : k.chainSpeed);
            }
            EXPECT_FALSE(a->pushing);
            EXPECT_EQ(a->pendingEndReplacingPusher, false);
            // On its place, 0.52 in front of a (which moves after it in the list).
            if (k.where == InFront)
                EXPECT_LT(glm::distance(shot->transform().position(), glm::vec3(5.52f + 4 * kStep, 0, 0)),
                          1e-5f);

            LateAll();
            EXPECT_EQ(shot->status, Status::Moving);
            EXPECT_TRUE(GameState::IsNormal());
            EXPECT_EQ(shot->transform().parent(), &chain->transform());
            ASSERT_EQ(chain->matchRequests.size(), 1u);
            EXPECT_EQ(chain->matchRequests[0].ball.get(), shot);
            EXPECT_EQ(chain->matchRequests[0].minForExploding, 3);
            for (size_t i = 0; i < order.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(chain->spheres[i].get(), order[i]);
                EXPECT_EQ(order[i]->leader(), i == 0 ? nullptr : order[i - 1]);
            }
            Step();  // the rear part closes up behind the shot
            for (size_t i = 1; i < order.size(); ++i)
                EXPECT_NEAR(order[i - 1]->transform().position().x - order[i]->transform().position().x,
                            Sphere::SPACING, 1e-4f);
        }
        for (Sphere* s : {a, b, c, d, shot}) s->MyDestroy();
        ASSERT_TRUE(chain->spheres.empty());
    }
}

TEST_F(ChainMovementTest, HeadsAtTheLevelSpeedRollBackWhileTheBackwardTokenLasts) {
    for (bool pushed : {false, true}) {
        SCOPED_TRACE(pushed ? "pushed head" : "head at the level speed");
        GameState::Init();
        Sphere* a = Listed(3.f);
        Sphere* b = Listed(2.48f);
        b->SetLeader(a);
        Step();
        const float cruise = pushed ? 1.f + Sphere::PUSH_SPEED : 1.f;
        Cruise({a, b}, cruise);
        PlayToken roll(GameState::State::Backwarding);
        Step(2);
        EXPECT_EQ(a->isBackwarding, !pushed);
        EXPECT_EQ(a->direction(), pushed ? 1 : -1);
        EXPECT_EQ(b->direction(), a->direction());
        EXPECT_EQ(b->speed, pushed ? cruise : Sphere::BACKWARD_SPEED);
        const float x = a->transform().position().x;
        Step();
        EXPECT_NEAR(a->transform().position().x - x,
                    pushed ? cruise * kStep : -Sphere::BACKWARD_SPEED * kStep, 1e-5f);
        EXPECT_NEAR(a->transform().position().x - b->transform().position().x, Sphere::SPACING, 1e-5f);

        roll.Release();
        chain->EndBackwarding();
        EXPECT_EQ(a->speed, cruise);
        EXPECT_EQ(a->direction(), 1);
        EXPECT_FALSE(a->isBackwarding);
        Step();
        EXPECT_EQ(b->direction(), 1);
        EXPECT_EQ(b->speed, cruise);
        a->MyDestroy();
        b->MyDestroy();
    }
}

TEST_F(ChainMovementTest, APusherIsReplacedOnlyByALoneHeadBehindTheFirstBall) {
    struct Case {
        const char* name;
        bool first;   // the replacing ball is the first of the list
        bool busy;    // another replacement runs
        bool leader;  // the replacing ball has a leader
        bool replaces;
    };
    const Case cases[] = {
        {"lone head behind the front", false, false, false, true},
        {"first of the list", true, false, false, false},
        {"another replacement runs", false, true, false, false},
        {"not a head", false, false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameState::Init();
        chain->spheres.clear();
        Sphere* front = k.first ? nullptr : Listed(4.f);
        Pusher* pusher = Ball<Pusher>(3.48f, Type::Pusher, false);
        chain->Insert(pusher, int(chain->spheres.size()));
        Sphere* r = Listed(2.5f);
        if (k.first) std::swap(chain->spheres[0], chain->spheres[1]);
        // (The pusher itself would not count: it is gone before the test.)
        if (k.leader) r->SetLeader(front);
        PlayToken another;  // a replacement elsewhere
        if (k.busy) another = PlayToken(GameState::State::ReplacingPusher);
        r->speed = 1.f;
        r->BeginReplacingPusher(pusher);
        EXPECT_EQ(pusher->status, Status::Destroyed);
        EXPECT_EQ(r->replacingPusher, k.replaces);
        EXPECT_FLOAT_EQ(r->speed, k.replaces ? 1.f + Sphere::REPLACE_SPEED : 1.f);
        EXPECT_EQ(GameState::IsReplacingPusher(), k.replaces || k.busy);
        r->EndReplacingPusher();
        EXPECT_EQ(GameState::IsReplacingPusher(), k.busy);
        r->MyDestroy();
        if (front) front->MyDestroy();
    }

    // A shot that touched a pusher on its way and joined in front of a head replaces that pusher
    // when the join completes.
    GameState::Init();
    chain->spheres.clear();
    paths->waypoints[0] = Line(11);
    Sphere* front = Listed(6.f, Type::Sphere2);
    Pusher* pusher = Ball<Pusher>(5.48f, Type::Pusher, false);
    chain->Insert(pusher, 1);
    pusher->SetLeader(front);
    Sphere* head = Listed(4.f, Type::Sphere3);
    Step();
    Cruise({front, pusher, head}, 1.f);
    Sphere* shot = Joining({4.5f, 0.3f, 0}, nullptr, head, 2);
    shot->pendingReplacingPusher = true;
    for (int f = 0; f < 10 && chain->lateUpdateSpheres.empty(); ++f) {
        engine.Step(kStep);
        MoveAll();
    }
    ASSERT_FALSE(chain->lateUpdateSpheres.empty());
    EXPECT_EQ(pusher->status, Status::Destroyed);
    EXPECT_TRUE(shot->replacingPusher);
    EXPECT_FLOAT_EQ(shot->speed, 1.f + Sphere::REPLACE_SPEED);
    EXPECT_TRUE(GameState::IsReplacingPusher());
}

// A shot that joins while its segment rolls back: the head pushed for it keeps the push when the roll
// ends, so the join completes and the chain runs on at the speed from before the roll.
TEST_F(ChainMovementTest, AJoinDuringABackwardRollCompletesAfterTheRoll) {
    paths->waypoints[0] = Line(11);
    Sphere* a = Listed(5.f, Type::Sphere2);
    Sphere* b = Listed(4.48f, Type::Sphere3);
    Sphere* c = Listed(3.96f, Type::Sphere4);
    Sphere* d = Listed(3.44f, Type::Sphere5);
    Link({a, b, c, d});
    Step();
    Cruise({a, b, c, d}, 1.f);
    {
        PlayToken roll(GameState::State::Backwarding);
        Step();
    }
    ASSERT_TRUE(a->isBackwarding);
    Sphere* shot = Joining({4.2f, 0.3f, 0}, b, c, 2);
    shot->type = Type::Sphere1;
    Step(2);
    chain->EndBackwarding();
    c->EndBackwarding();  // the part behind the cut leads itself in the same roll
    EXPECT_FLOAT_EQ(a->speed, 1.f + Sphere::PUSH_SPEED);
    for (int f = 0; f < 120 && chain->lateUpdateSpheres.empty(); ++f) {
        engine.Step(kStep);
        MoveAll();
    }
    ASSERT_FALSE(chain->lateUpdateSpheres.empty()) << "the join completes";
    for (Sphere* x : {a, b, shot}) {
        EXPECT_FLOAT_EQ(x->speed, 1.f);
        EXPECT_EQ(x->direction(), 1);
    }
    LateAll();
    EXPECT_FALSE(GameState::IsJoining());
}

// A shot that touched a pusher on its way but joined behind a leader replaces no pusher: the wish
// ends with the join, so the ball, once in the chain, owes no slow-down when it goes.
TEST_F(ChainMovementTest, AJoinWithALeaderDropsTheWishToReplaceAPusher) {
    paths->waypoints[0] = Line(11);
    Sphere* a = Listed(5.f, Type::Sphere2);
    Sphere* b = Listed(4.48f, Type::Sphere3);
    Sphere* c = Listed(3.96f, Type::Sphere4);
    Link({a, b, c});
    Step();
    Cruise({a, b, c}, 1.f);
    Sphere* shot = Joining({4.2f, 0.3f, 0}, b, c, 2);
    shot->type = Type::Sphere5;
    shot->pendingReplacingPusher = true;
    for (int f = 0; f < 60 && shot->status == Status::Joining; ++f) Step();
    ASSERT_EQ(shot->status, Status::Moving);
    EXPECT_FALSE(shot->pendingReplacingPusher);
    EXPECT_FALSE(shot->replacingPusher);
    const float cruise = shot->speed;
    shot->MyDestroy();
    EXPECT_FLOAT_EQ(c->speed, cruise) << "no slow-down taken back that was never given";
}

}  // namespace
}  // namespace lumo::test
