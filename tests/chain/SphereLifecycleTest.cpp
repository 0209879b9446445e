/*
 * Checks a chain ball's life from its first frame to its removal: entry speed, flight, spin,
 * shadow and covers, and what a removed ball hands on or gives back. Tests place balls with the
 * fixture, link them into segments and write speeds, states and flags straight into the fields.
 * They then remove a ball or let time run. Removal does its work inside the call, so links, speeds
 * and tokens are checked before another frame; easing, explosions and effects need frames to play
 * out. The chain and GameState are shared between the rows of a table, so what a row leaves behind
 * matters to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chain/ChainFixture.h"
#include "chain/Pusher.h"
#include "chain/Sphere.h"
#include "chain/Trace.h"
#include "platform/Time.h"

namespace lumo::test {
namespace {

using Type = Sphere::Type;
using Status = Sphere::Status;

class SphereLifecycleTest : public ChainTest {};

// Removing b from a-b-c-d leaves a alone in front and c heading c-d behind. Whether the rear segment
// takes b's speed depends on the states; replacing a pusher takes the bonus back, a ball that was
// only about to replace one never had it and keeps its speed.
TEST_F(SphereLifecycleTest, RemovalSplitsTheSegmentAtTheRemovedBallsSpeed) {
    // The states of b (removed) and c (rearHead) decide the speed: c and d take b's 2 if both are
    // moving, and keep their own 1 if either is joining.
    struct Case {
        const char* name;
        Status removed;
        Status rearHead;
        bool replacing;
        bool pendingReplacing;
        bool explode;
        float rearSpeed;  // of c and d afterwards
    };
    const Case cases[] = {
        {"moving", Status::Moving, Status::Moving, false, false, false, 2.f},
        {"replacing a pusher", Status::Moving, Status::Moving, true, false, false,
         2.f - Sphere::REPLACE_SPEED},
        {"about to replace", Status::Moving, Status::Moving, false, true, false, 2.f},
        {"exploding before moving", Status::Moving, Status::Moving, false, false, true, 2.f},
        {"exploding before joining", Status::Moving, Status::Joining, false, false, true, 1.f},
        {"joining", Status::Joining, Status::Moving, false, false, false, 1.f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameState::Init();
        // A row destroys b alone, so the a, c and d of the row before are still alive; emptying
        // the list keeps them out of this chain.
        chain->spheres.clear();
        Sphere* a = Ball(4);
        Sphere* b = Ball(3);
        Sphere* c = Ball(2);
        Sphere* d = Ball(1);
        Link({a, b, c, d});
        // Three different speeds show where a result came from: 0.5 is the front's, 2 is the
        // removed ball's and 1 is the rear's own.
        a->speed = 0.5f;
        b->speed = 2.f;
        c->speed = d->speed = 1.f;
        b->status = k.removed;
        c->status = k.rearHead;
        b->replacingPusher = k.replacing;
        b->pendingReplacingPusher = k.pendingReplacing;
        // Setting the flag takes no token. Without this call the check below that no replacement
        // is running would hold even if the removal gave nothing back.
        if (k.replacing) chain->BeginReplacingPusher();  // the chain holds the replacement's token

        if (k.explode)
            b->Explode(b);
        else
            b->MyDestroy();

        EXPECT_EQ(a->follower(), nullptr);
        EXPECT_TRUE(c->isHeader());
        EXPECT_EQ(c->follower(), d);
        EXPECT_EQ(b->leader(), nullptr);
        EXPECT_EQ(b->follower(), nullptr);
        EXPECT_EQ(a->speed, 0.5f);
        // In the replacing row b's 2 includes the bonus, so c and d get 2 less REPLACE_SPEED. In
        // the row that is only about to replace, nothing is taken off.
        EXPECT_FLOAT_EQ(c->speed, k.rearSpeed);
        EXPECT_FLOAT_EQ(d->speed, k.rearSpeed);
        EXPECT_FALSE(b->replacingPusher);
        EXPECT_FALSE(GameState::IsReplacingPusher());
        EXPECT_TRUE(GameState::IsNormal());
    }
}

TEST_F(SphereLifecycleTest, TheNewRearHeadTakesTheEaseTargetAndPushFlag) {
    Sphere* a = Ball(3);
    Sphere* b = Ball(2);
    Sphere* c = Ball(1);
    Link({a, b, c});
    // A head's first frame sets its own ease towards the level speed, so that must be over before
    // the test writes its values.
    Frames(1);  // started
    chain->endSlowDownTime = Time::time() + 1.f;
    a->SetSpeedAtOnce(2.f);
    a->tweeningTo = 3.f;
    // 7 is neither a's speed nor its target, so a 2 on c afterwards can only have come from a.
    b->speed = c->speed = 7.f;
    a->MyDestroy();
    // The head alone carries the ease; c gets a's current speed but no target of its own.
    EXPECT_EQ(b->tweeningTo, 3.f);
    EXPECT_TRUE(b->IsEasingSpeed());
    EXPECT_FALSE(c->IsEasingSpeed());
    EXPECT_EQ(c->speed, 2.f);
    // Half of the one-second slow-down has passed, so the speed is halfway from 2 to 3. At 1.1
    // seconds the target is reached and cleared.
    RunFor(0.5f);
    EXPECT_NEAR(b->speed, 2.5f, 0.05f);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(b->speed, 3.f);
    EXPECT_FALSE(b->tweeningTo.has_value());

    // A pushed head ignores the target and takes the speed at once.
    Sphere* p = Ball(4);
    Sphere* q = Ball(3.5f);
    q->SetLeader(p);
    p->speed = 4.5f;
    p->pushing = true;
    p->tweeningTo = 1.f;
    // The first slow-down ended during the 1.1 seconds above, and a target is taken at once after
    // that. A new one makes easing possible again, so that the push flag is what rules it out.
    chain->endSlowDownTime = Time::time() + 1.f;
    p->MyDestroy();
    EXPECT_TRUE(q->pushing);
    EXPECT_FALSE(q->IsEasingSpeed());
    EXPECT_EQ(q->speed, 4.5f);
}

// A head that owes the slow-down of a pusher replacement (its replacement went on to the segment it
// caught up with while being pushed) holds the replacement's token: a follower that leads on takes
// the debt over; a head that goes alone or is stopped gives the token back.
TEST_F(SphereLifecycleTest, ASlowDownStillOwedGoesWithItsHeadOrGivesTheTokenBack) {
    // The ways a head in debt can end: with a ball behind it to inherit, with none, or stopped
    // while it stays in the chain.
    enum class End { RemovedWithFollower, RemovedAlone, Stopped };
    struct Case {
        const char* name;
        End end;
        bool tokenHeld;
    };
    const Case cases[] = {
        {"removed, the follower leads on", End::RemovedWithFollower, true},
        {"removed alone", End::RemovedAlone, false},
        {"stopped", End::Stopped, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameState::Init();
        chain->spheres.clear();
        Sphere* a = Ball(4);
        Sphere* b = k.end == End::RemovedAlone ? nullptr : Ball(3);
        if (b) b->SetLeader(a);
        // The token and the debt flag are set by hand as a pair, the state a head is in while its
        // slow-down is still owed.
        chain->BeginReplacingPusher();
        a->pendingEndReplacingPusher = true;
        if (k.end == End::Stopped)
            chain->Stop(a);
        else
            a->MyDestroy();
        EXPECT_EQ(GameState::IsReplacingPusher(), k.tokenHeld);
        if (k.end == End::RemovedWithFollower) {
            EXPECT_TRUE(b->pendingEndReplacingPusher);
            // The inherited debt must be payable: ending the replacement on b frees the token that
            // was taken for a.
            b->EndReplacingPusher();
            EXPECT_FALSE(GameState::IsReplacingPusher());
        }
        // In the stopped row a is still alive and has to go before the next row. In the others
        // this is a second destroy, which does nothing.
        a->MyDestroy();
        if (b) b->MyDestroy();
    }
}

TEST_F(SphereLifecycleTest, DestroyAtOnceOrExplodeForFourTenthsOfASecond) {
    for (int exploding = 0; exploding < 2; ++exploding) {
        SCOPED_TRACE(exploding ? "exploding" : "at once");
        Sphere* b = Ball(2, Type::Sphere3);
        Frames(1);  // Start: the shadow
        // A Ref turns empty once its object is gone, which makes the removal visible; a raw
        // pointer would not show it.
        Ref<GameObject> ball(b->gameObject());
        Ref<GameObject> shadow = b->shadow;
        ASSERT_TRUE(shadow);
        int calls = 0;
        Sphere* seen = nullptr;
        b->onDestroyed.push_back([&](Sphere* s) {
            ++calls;
            seen = s;
        });
        // Effects are numbered from zero, so Sphere3 shows explosion2. Counting beforehand makes
        // the check one of difference.
        const int effects = Live("explosion2");

        if (exploding)
            b->Explode(b);
        else
            b->MyDestroy();
        // Listeners hear of the removal inside the call in both modes, even though an exploding
        // ball's object lives on for a while.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(seen, b);
        EXPECT_EQ(b->status, Status::Destroyed);
        b->MyDestroy();  // a second destroy changes nothing
        b->Explode(b);
        EXPECT_EQ(calls, 1);

        // Without an explosion the ball and its shadow are gone before any frame has run, and no
        // effect appears.
        if (!exploding) {
            EXPECT_FALSE(ball);
            EXPECT_FALSE(shadow);
            EXPECT_EQ(Live("explosion2"), effects);
            continue;
        }
        EXPECT_EQ(Live("explosion2"), effects + 1);  // the colour's own explosion
        // The collider goes off at once, so the shrinking ball has no more contacts during its
        // last 0.4 seconds.
        EXPECT_FALSE(ball->GetComponent<CircleCollider>()->enabled);
        // Halfway through the explosion the object still exists, at a scale between 1 and 0. The
        // next 0.25 seconds bring the total to 0.45, past its end.
        RunFor(0.2f);
        ASSERT_TRUE(ball);
        EXPECT_TRUE(shadow);
        const float mid = ball->transform().localScale.x;
        EXPECT_LT(mid, 1.f);
        EXPECT_GT(mid, 0.f);
        RunFor(0.25f);
        EXPECT_FALSE(ball);
        EXPECT_FALSE(shadow);
    }
}

TEST_F(SphereLifecycleTest, ExplosionEffectFollowsTheGivenBallsColour) {
    Sphere* a = Ball(2, Type::Sphere5);
    Sphere* wild = Ball(3, Type::MultiColor);
    a->Explode(a);
    EXPECT_EQ(Live("explosion4"), 1);
    wild->Explode(wild);  // not a colour: no effect
    // Checked after both explosions, so the single explosion4 belongs to a, and the wild ball has
    // added none of any colour.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Live("explosion" + std::to_string(i)), i == 4 ? 1 : 0);
    Sphere* p = Ball(1, Type::Pusher);
    // Explode2 shows the effect without a number, at the ball's own place, here x = 1.
    p->Explode2();
    EXPECT_EQ(Live("explosion"), 1);
    EXPECT_EQ(scene().Find("explosion")->transform().position(), glm::vec3(1, 0, 0));
}

TEST_F(SphereLifecycleTest, BallsFallingIntoTheHoleAreReportedOnceExceptPushersAndTraces) {
    struct Case {
        Type type;
        bool fell;
        int reported;
    };
    const Case cases[] = {
        {Type::Sphere2, true, 1}, {Type::Hidden, true, 1},   {Type::Pusher, true, 0},
        {Type::Trace, true, 0},   {Type::Sphere2, false, 0},
    };
    for (const Case& k : cases) {
        main->numBallFallHoles = 0;
        // Pushers and traces are built through their own classes, which set the type themselves;
        // the assertion below makes sure the row tests the type it names.
        Sphere* b = k.type == Type::Pusher  ? Ball<Pusher>(5)
                    : k.type == Type::Trace ? Ball<Trace>(5, {}, false)
                                            : Ball(5, k.type);
        ASSERT_EQ(b->type, k.type);
        b->isFallingHole = k.fell;
        b->MyDestroy();
        // The second destroy must not report the same fall again.
        b->MyDestroy();
        EXPECT_EQ(main->numBallFallHoles, k.reported) << int(k.type);
    }
    // An exploding ball is never a fall.
    Sphere* b = Ball(5);
    // The counter still stands at 0 from the last row, so any report made by the explosion would
    // show.
    b->isFallingHole = true;
    b->Explode(b);
    EXPECT_EQ(main->numBallFallHoles, 0);
}

// Covers take the sprite of their layer count; each break shows the effect of the layers left
// and the last one removes the cover.
TEST_F(SphereLifecycleTest, CoversAndBreakEffectsFollowTheLayerCount) {
    // Pointers to members let one body run for both ice and protection: the layer count, the
    // cover, its sprites and the break call.
    struct Kind {
        const char* name;
        int Sphere::*layer;
        Ref<GameObject> Sphere::*cover;
        std::vector<SpritePtr> ChainTemplates::*sprites;
        const char* fx;
        void (Sphere::*brk)();
    };
    const Kind kinds[] = {
        {"ice", &Sphere::iceLayer, &Sphere::iceCover, &ChainTemplates::iceCoverSprites, "breakIce",
         &Sphere::BreakIce},
        {"protect", &Sphere::protectLayer, &Sphere::protectCover, &ChainTemplates::protectCoverSprites,
         "breakProtect", &Sphere::BreakProtect},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        Sphere* b = Ball(2.5f);
        b->*k.layer = 3;
        Frames(1);
        Ref<GameObject> cover = b->*k.cover;
        ASSERT_TRUE(cover);
        // The cover hangs on the chain and not on the ball, so it has to be moved along and
        // removed separately. The break effect below is a child of the ball.
        EXPECT_EQ(cover->transform().parent(), &chain->transform());
        EXPECT_EQ(cover->transform().position(), glm::vec3(2.5f, 0, -0.27f));
        // Reads through the cover each time it is called, so it must not be used after the last
        // break has removed the cover.
        auto sprite = [&] { return cover->GetComponentInChildren<SpriteRenderer>()->sprite; };
        // Sprites are indexed by layers less one: three layers show sprite 2, and after one break
        // the two left show sprite 1.
        EXPECT_EQ(sprite(), (registry->*k.sprites)[2]);

        for (int left = 2; left >= 0; --left) {
            SCOPED_TRACE(left);
            (b->*k.brk)();
            EXPECT_EQ(b->*k.layer, left);
            // The effect is named after the layers left, so breaking the third layer shows number
            // 2 and breaking the last shows number 0.
            const std::string fxName = k.fx + std::to_string(left);
            GameObject* fx = scene().Find(fxName);
            ASSERT_NE(fx, nullptr);
            EXPECT_EQ(fx->transform().parent(), &b->transform());
            EXPECT_EQ(fx->transform().position(), glm::vec3(2.5f, 0, -0.3f));
            if (left > 0) {
                EXPECT_EQ(sprite(), (registry->*k.sprites)[left - 1]);
            } else {
                EXPECT_FALSE(cover);
                EXPECT_FALSE(b->*k.cover);
            }
            Ref<GameObject> fxRef(fx);
            // Waits until the effect has expired. This also clears number 0, so that the count at
            // the end shows whether the extra break made a new one.
            RunFor(1.05f);
            EXPECT_FALSE(fxRef);
        }
        (b->*k.brk)();  // nothing left to break
        // The count stops at 0 and does not go negative.
        EXPECT_EQ(b->*k.layer, 0);
        EXPECT_EQ(Live(std::string(k.fx) + "0"), 0);
    }
}

TEST_F(SphereLifecycleTest, ShadowOnlyUnderColouredAndWildBallsAndVisualsFollowTheBall) {
    struct Case {
        Type type;
        bool shadow;
    };
    const Case cases[] = {{Type::Sphere1, true}, {Type::Sphere5, true}, {Type::MultiColor, true},
                          {Type::Pusher, false}, {Type::Bomb, false},   {Type::Hidden, false}};
    for (const Case& k : cases) {
        Sphere* b = Ball(1, k.type);
        Frames(1);
        EXPECT_EQ(bool(b->shadow), k.shadow) << int(k.type);
    }
    Sphere* b = Ball(1);
    b->iceLayer = 1;
    b->protectLayer = 1;
    // The first frame creates the shadow and covers; the frame after the move shows that they
    // follow.
    Frames(1);
    b->transform().SetPosition({1.5f, 2.f, 0.f});
    Frames(1);
    // The shadow sits 0.07 to the right of the ball and 0.07 below it: (1.5, 2) gives (1.57,
    // 1.93). The covers differ from the ball in depth alone.
    EXPECT_LT(glm::distance(b->shadow->transform().position(), glm::vec3(1.57f, 1.93f, 0.f)), 1e-6f);
    EXPECT_LT(glm::distance(b->iceCover->transform().position(), glm::vec3(1.5f, 2.f, -0.27f)), 1e-6f);
    EXPECT_LT(glm::distance(b->protectCover->transform().position(), glm::vec3(1.5f, 2.f, -0.27f)), 1e-6f);

    // The covers and the shadow go with the ball.
    Ref<GameObject> shadow = b->shadow, ice = b->iceCover, protect = b->protectCover;
    b->MyDestroy();
    EXPECT_FALSE(shadow);
    EXPECT_FALSE(ice);
    EXPECT_FALSE(protect);
}

TEST_F(SphereLifecycleTest, ANewSegmentHeadEntersAtFourAndSettlesToTheLevelSpeed) {
    chain->defaultSpeed = 1.f;
    chain->endSlowDownTime = Time::time() + 2.f;
    Sphere* head = Ball(0);
    Sphere* follower = Ball(0);
    follower->SetLeader(head);
    // The trace and the preparing shot are controls: neither may be given the entry speed or a
    // target, though neither has a leader.
    Sphere* trace = Ball<Trace>(0, {}, false);
    trace->speed = 3.f;
    Sphere* shot = Ball(0, {}, false);
    shot->status = Status::Preparing;
    Frames(1);
    EXPECT_EQ(head->tweeningTo, 1.f);
    // One frame into a two-second ease from 4 to 1 the speed has dropped by about 0.025, well
    // within the tolerance. After one second it is near the middle, 2.5.
    EXPECT_NEAR(head->speed, 4.f, 0.05f);
    EXPECT_EQ(follower->speed, 0.f);
    EXPECT_FALSE(follower->tweeningTo);
    EXPECT_EQ(trace->speed, 3.f);
    EXPECT_FALSE(trace->tweeningTo);
    EXPECT_FALSE(shot->tweeningTo);
    RunFor(1.f);
    EXPECT_NEAR(head->speed, 2.5f, 0.1f);
    RunFor(1.1f);
    EXPECT_FLOAT_EQ(head->speed, 1.f);
    EXPECT_FALSE(head->tweeningTo);

    // With the slow-down over the target is taken at once.
    Sphere* late = Ball(0);
    // By now 2.1 seconds have passed, so the two-second slow-down is over.
    Frames(1);
    EXPECT_EQ(late->speed, 1.f);
    EXPECT_FALSE(late->IsEasingSpeed());
}

TEST_F(SphereLifecycleTest, AShotFliesFreeOfItsParentAtTwelveOrInSlowMotion) {
    for (bool slow : {false, true}) {
        Sphere* shot = Ball(0, {}, false);
        GameObject* holder = scene().Create("holder");
        // The offset holder puts the shot at (1, 1, 0) in the world while its local position is
        // zero, so losing the world position on detaching would show.
        holder->transform().localPosition = {1, 1, 0};
        shot->transform().SetParent(&holder->transform(), false);
        shot->transform().localPosition = {0, 0, 0};
        shot->status = Status::Preparing;
        shot->flyingDirection = {0, 1, 0};
        shot->slomotion = slow;
        Frames(1);
        shot->Fly();
        EXPECT_EQ(shot->status, Status::Flying);
        EXPECT_FALSE(GameState::IsNormal());
        EXPECT_EQ(shot->transform().parent(), nullptr);
        EXPECT_EQ(shot->transform().position(), glm::vec3(1, 1, 0));
        Frames(30);
        // Thirty frames are half a second: y goes from 1 to 7 at speed 12, or to 2.8 in slow
        // motion at 3.6.
        EXPECT_NEAR(shot->transform().position().y, 1.f + 0.5f * (slow ? 3.6f : 12.f), 1e-3f);
        EXPECT_NEAR(shot->transform().position().x, 1.f, 1e-5f);
        shot->EndFlight();
        shot->MyDestroy();
    }
    // GameState is not reset between the two passes, so a flight token kept by either one would
    // show here.
    EXPECT_TRUE(GameState::IsNormal());
}

TEST_F(SphereLifecycleTest, SpinsFollowTheStateAndThePusherFacesTheTrackAhead) {
    // Joining: about the screen axis, -200 degrees per second.
    Sphere* j = Ball(1, {}, false);
    j->status = Status::Joining;
    // Preparing: about the axis across the shooter's aim, only when there is a shooter.
    Sphere* p = Ball(2, {}, false);
    p->status = Status::Preparing;
    Frames(1);
    const glm::quat before = p->transform().rotation();
    Frames(3);
    // Four frames have run since the ball was made, which gives -200 * 4 / 60, about -13.3
    // degrees.
    EXPECT_NEAR(j->transform().angleZ(), -200.f * 4 / 60.f, 1e-2f);
    EXPECT_EQ(p->transform().rotation(), before);
    // With the aim along x the spin axis is y, and one frame at 500 degrees per second turns the
    // ball by about 8.3 degrees.
    Sphere::shooterAim() = [] { return std::optional<glm::vec3>(glm::vec3(1, 0, 0)); };
    Frames(1);
    EXPECT_NEAR(glm::length(p->rotateAxis - glm::vec3(0, 1, 0)), 0.f, 1e-6f);
    EXPECT_NEAR(glm::degrees(glm::angle(p->transform().rotation())), 500.f / 60.f, 1e-2f);

    // On the track the spin axis lies across the segment; the pusher turns to face the next point.
    paths->waypoints[0] = {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}};
    Sphere* r = Ball(0);
    r->transform().SetPosition({0, 1, 0});
    r->pathIndex = 0;
    r->UpdateRotation(1.f);
    // The segment runs straight up, so the axis across it is -x; the sign decides which way the
    // ball rolls.
    EXPECT_NEAR(glm::length(r->rotateAxis - glm::vec3(-1, 0, 0)), 0.f, 1e-6f);
    Pusher* pusher = Ball<Pusher>(0);
    pusher->transform().SetPosition({1, 0, 0});
    // From (1, 0) to (0, 4) the offset is (-1, 4), an angle of about 104 degrees. The aim is taken
    // from where the pusher stands, not from the direction of the segment.
    pusher->pathIndex = 1;  // faces point 2 at (0, 4)
    pusher->UpdateRotation(1.f);
    EXPECT_NEAR(pusher->transform().angleZ(), glm::degrees(std::atan2(4.f, -1.f)), 1e-3f);
}

TEST_F(SphereLifecycleTest, TheRollingTurnIsTheQuaternionProductToTheBit) {
    // Over many frames the rolling spin must land on exactly the bits of the plain product of the
    // turn and the ball's rotation, brought back to unit length once a frame: the spin is part of
    // what a replay reproduces. Segments in several directions, at several speeds.
    paths->waypoints[0] = {{0, 0, 0}, {3, 4, 0}, {-2, 9, 0}, {-2, 1, 0}};
    // Four waypoints make three segments: up to the right, up to the left and straight down.
    for (int segment : {0, 1, 2})
        for (float speed : {0.5f, 1.f, 3.7f}) {
            Sphere* b = Ball(0);
            b->pathIndex = segment;
            // No component is zero, so each of the four takes part in the product and an error in
            // any of them can show.
            b->transform().localRotation = glm::normalize(glm::quat(0.9f, 0.1f, -0.3f, 0.2f));
            glm::quat expected = b->transform().localRotation;
            // Gives Time::deltaTime the frame length that both sides read. The expected rotation
            // is already taken, so this step must not turn the ball.
            engine.Step(kStep);
            for (int frame = 0; frame < 240; ++frame) {
                b->UpdateRotation(speed);
                const float degrees = Time::deltaTime() * -160.f * speed;
                const float half = glm::radians(degrees) * 0.5f;
                // The axis is read after UpdateRotation, which sets it for the segment the ball is
                // on.
                const glm::vec3 axis = b->rotateAxis * std::sin(half);
                glm::quat r = glm::quat(std::cos(half), axis.x, axis.y, axis.z) * expected;
                // Brings the length back towards 1 without a square root: for a squared length of
                // 1 + e the factor is 1 - e/2. Another way of normalizing, or another order of
                // operations, could round differently and change the bits.
                expected = r * (1.5f - 0.5f * glm::dot(r, r));
                const glm::quat got = b->transform().localRotation;
                // Exact equality is intended. The loop stops at the first difference, because each
                // frame builds on the last and later ones would differ too.
                ASSERT_TRUE(got.w == expected.w && got.x == expected.x && got.y == expected.y &&
                            got.z == expected.z)
                    << "segment " << segment << " speed " << speed << " frame " << frame;
            }
            b->MyDestroy();
        }
}

}  // namespace
}  // namespace lumo::test
