/*
 * Checks how balls of a chain find their neighbours, first through the leader and follower links
 * and then through their places in the chain's list. The two can disagree: a link may be missing
 * between balls that stand next to each other in the list, and a ball may be linked without being
 * listed. The tests write links by hand and read them back through the head and tail walks, the
 * filtered neighbours and the list lookups. The last one follows a direction change from a ball to
 * the wheels of a pusher.
 */
#include <gtest/gtest.h>

#include "chain/ChainFixture.h"
#include "chain/Pusher.h"
#include "chain/Sphere.h"
#include "platform/Animator.h"

namespace lumo::test {
namespace {

using Type = Sphere::Type;

class ChainLinkTest : public ChainTest {};

// Clearing is one-sided, so code that needs both ends unlinked has to clear each of them.
TEST_F(ChainLinkTest, WritingALinkSetsTheMirrorButNeverClearsTheOldPartner) {
    Sphere* a = Ball(3);
    Sphere* b = Ball(2);
    Sphere* c = Ball(1);

    b->SetLeader(a);
    EXPECT_EQ(b->leader(), a);
    EXPECT_EQ(a->follower(), b);
    b->SetLeader(nullptr);
    EXPECT_EQ(b->leader(), nullptr);
    EXPECT_TRUE(b->isHeader());
    EXPECT_EQ(a->follower(), b);  // the old leader still points at b

    b->SetFollower(c);
    EXPECT_EQ(c->leader(), b);
    b->SetFollower(nullptr);
    EXPECT_EQ(b->follower(), nullptr);
    EXPECT_EQ(c->leader(), b);

    // Re-linking to a new leader leaves the previous leader's follower as it was.
    c->SetLeader(a);
    // The slot still held b from the first step; the mirror write replaces it, as a ball has a
    // single follower.
    EXPECT_EQ(a->follower(), c);
    EXPECT_EQ(c->leader(), a);
}

TEST_F(ChainLinkTest, InsertBetweenAndOnCutLinkAndUnlinkBothSides) {
    Sphere* a = Ball(3);
    Sphere* c = Ball(1);
    Sphere* b = Ball(2, {}, false);
    c->SetLeader(a);

    b->InsertBetween(a, c);
    EXPECT_EQ(a->follower(), b);
    EXPECT_EQ(b->leader(), a);
    EXPECT_EQ(b->follower(), c);
    EXPECT_EQ(c->leader(), b);
    EXPECT_EQ(c->GetHead(), a);
    EXPECT_EQ(a->GetTail(), c);

    // The cut falls behind b: a-b-c becomes a-b and c, so the tail walk from a now ends at b and c
    // leads itself.
    b->OnCut();
    EXPECT_EQ(b->follower(), nullptr);
    EXPECT_TRUE(c->isHeader());
    EXPECT_EQ(b->leader(), a);
    EXPECT_EQ(a->GetTail(), b);
    EXPECT_EQ(c->GetHead(), c);

    // Either end may be none.
    Sphere* d = Ball(0, {}, false);
    d->InsertBetween(c, nullptr);
    EXPECT_EQ(c->follower(), d);
    EXPECT_EQ(d->follower(), nullptr);
    Sphere* e = Ball(4, {}, false);
    e->InsertBetween(nullptr, a);
    EXPECT_TRUE(e->isHeader());
    EXPECT_EQ(a->leader(), e);
}

// A neighbour whose object was removed (without the ball's own unlinking) reads as none in every
// link test and stops every walk.
TEST_F(ChainLinkTest, DestroyedNeighboursReadAsNone) {
    Sphere* a = Ball(4);
    Sphere* b = Ball(3);
    Sphere* c = Ball(2);
    Sphere* d = Ball(1);
    Link({a, b, c, d});
    ASSERT_EQ(d->GetHead(), a);
    // Shows that the link existed, so the results below come from the removal.
    ASSERT_FALSE(c->isHeader());

    // The reads that follow run before the next frame, so a removed neighbour has to be refused at
    // once.
    scene().Destroy(b->gameObject());
    EXPECT_TRUE(c->isHeader());
    EXPECT_EQ(c->leader(), nullptr);
    EXPECT_EQ(c->newLeader(), nullptr);
    EXPECT_EQ(a->follower(), nullptr);
    EXPECT_EQ(a->newFollower(), nullptr);
    EXPECT_EQ(a->GetTail(), a);
    EXPECT_EQ(d->GetHead(), c);
    EXPECT_EQ(Sphere::GetHead(d), c);
    EXPECT_EQ(Sphere::GetTail(c), d);
    EXPECT_EQ(Sphere::GetHead(nullptr), nullptr);

    // Still none once the memory is gone.
    Frames(1);
    EXPECT_TRUE(c->isHeader());
    EXPECT_EQ(a->GetTail(), a);
}

TEST_F(ChainLinkTest, NeighboursOfAWildRunLeaveOutHiddenBallsAndTrailingPushers) {
    struct Case {
        Type neighbour;
        bool asLeader;
        bool expected;
    };
    // A pusher counts in front of the wild ball but not behind it, while a hidden ball counts on
    // neither side.
    const Case cases[] = {
        {Type::Sphere2, true, true},  {Type::Hidden, true, false},  {Type::Pusher, true, true},
        {Type::Sphere2, false, true}, {Type::Hidden, false, false}, {Type::Pusher, false, false},
        {Type::Black, false, true},
    };
    for (const Case& k : cases) {
        Sphere* wild = Ball(2, Type::MultiColor);
        Sphere* n = Ball(k.asLeader ? 3 : 1, k.neighbour);
        if (k.asLeader)
            wild->SetLeader(n);
        else
            wild->SetFollower(n);
        Sphere* got = k.asLeader ? wild->newLeader() : wild->newFollower();
        EXPECT_EQ(got, k.expected ? n : nullptr)
            << "type " << int(k.neighbour) << (k.asLeader ? " leader" : " follower");
    }
}

TEST_F(ChainLinkTest, ListNeighboursCrossGapsAndEndAtTheListEnds) {
    Sphere* a = Ball(4);
    Sphere* b = Ball(3);
    Sphere* c = Ball(1);  // a gap: b and c are not linked
    b->SetLeader(a);
    // Outside the list its index is -1, which gives it no neighbour either way, though it stands
    // between b and c on the track.
    Sphere* loose = Ball(2, {}, false);

    EXPECT_EQ(a->GetNext(), nullptr);
    EXPECT_EQ(a->GetPrevious(), b);
    EXPECT_EQ(b->GetPrevious(), c);
    EXPECT_EQ(c->GetNext(), b);
    EXPECT_EQ(c->GetPrevious(), nullptr);
    EXPECT_EQ(b->follower(), nullptr);
    EXPECT_EQ(loose->GetNext(), nullptr);
    EXPECT_EQ(loose->GetPrevious(), nullptr);

    struct Case {
        int index;
        Sphere* next;
        Sphere* previous;
    };
    // The index passed in decides, not the ball asked: next is index - 1, previous is index + 1.
    // One past the end, 3 still finds c in front, but -1 does not find a behind it.
    const Case cases[] = {
        {-1, nullptr, nullptr}, {0, nullptr, b}, {1, a, c}, {2, b, nullptr}, {3, c, nullptr}};
    for (const Case& k : cases) {
        EXPECT_EQ(a->GetNext(k.index), k.next) << k.index;
        EXPECT_EQ(a->GetPrevious(k.index), k.previous) << k.index;
    }
    EXPECT_EQ(b->spheres().size(), 3u);
    EXPECT_EQ(loose->IndexInList(), -1);
    EXPECT_EQ(c->IndexInList(), 2);
}

TEST_F(ChainLinkTest, DirectionChangeTellsThePusherWheelsOnlyWhenItChanges) {
    Pusher* p = Ball<Pusher>(2);
    Animator* wheels[2];
    for (int i = 0; i < 2; ++i)
        wheels[i] =
            scene().Create("Wheel" + std::to_string(i + 1), p->gameObject())->AddComponent<Animator>();

    p->SetDirection(1);  // unchanged
    for (Animator* w : wheels) EXPECT_EQ(w->lastTrigger(), "");
    p->SetDirection(-1);
    for (Animator* w : wheels) EXPECT_TRUE(w->IsTriggerSet("backward"));
    // Without the reset, the trigger left from the first change would hide whether the repeated
    // call fires again.
    for (Animator* w : wheels) w->ResetTrigger("backward");
    p->SetDirection(-1);
    for (Animator* w : wheels) EXPECT_FALSE(w->IsTriggerSet("backward"));
    p->SetDirection(1);
    for (Animator* w : wheels) EXPECT_EQ(w->lastTrigger(), "forward");

    // CopyArgs takes a leader's direction the same way.
    Sphere* lead = Ball(3);
    // Written straight to the field, since this ball only serves as the source. The pusher is at 1
    // by now, so copying -1 is a real change and must reach the wheels.
    lead->_direction = -1;
    lead->speed = 2.5f;
    lead->isPausing = true;
    p->CopyArgs(lead);
    EXPECT_EQ(p->direction(), -1);
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->isPausing);
    for (Animator* w : wheels) EXPECT_EQ(w->lastTrigger(), "backward");
}

}  // namespace
}  // namespace lumo::test
