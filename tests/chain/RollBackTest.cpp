#include <gtest/gtest.h>

#include "chain/ChainFixture.h"
#include "chain/PlayToken.h"
#include "chain/Sphere.h"

namespace lumo::test {
namespace {

class RollBackTest : public ChainTest {
protected:
    Sphere* Listed(float x, Sphere::Type type = Sphere::Type::Sphere1) {
        Sphere* b = Ball(x, type, false);
        chain->Insert(b, int(chain->spheres.size()));
        return b;
    }
};

// A segment rolling back whose head bursts on the way goes forward again when the roll ends, led by
// its new head (it used to roll on to the track's entry and stay there for good).
TEST_F(RollBackTest, ASegmentWhoseHeadWentDuringTheRollGoesForwardAtItsEnd) {
    GameState::Init();
    Sphere* a = Listed(4.f);
    Sphere* b = Listed(3.48f);
    Sphere* c = Listed(2.96f);
    b->SetLeader(a);
    c->SetLeader(b);
    Step();
    for (Sphere* s : {a, b, c}) {
        s->SetSpeedAtOnce(1.f);
        s->tweeningTo.reset();
    }
    PlayToken roll(GameState::State::Backwarding);
    Step(3);
    ASSERT_EQ(b->direction(), -1);
    a->MyDestroy();  // the head bursts during the roll
    Step(2);
    ASSERT_TRUE(b->isHeader());
    ASSERT_EQ(b->direction(), -1);
    roll.Release();
    chain->EndBackwarding();
    Step();
    for (Sphere* s : {b, c}) {
        EXPECT_EQ(s->direction(), 1);
        EXPECT_FLOAT_EQ(s->speed, 1.f);
        EXPECT_FALSE(s->isBackwarding);
    }
    b->MyDestroy();
    c->MyDestroy();
}

// A segment reversing towards the one behind it, which bursts before they meet, goes on forward at
// the level speed and gives play back (it used to roll on to the track's entry holding the reverse,
// and the cannon never fired again).
TEST_F(RollBackTest, AReverseWhoseRearSegmentWentGoesForwardAndEnds) {
    GameState::Init();
    Sphere* a = Listed(4.f);
    Sphere* b = Listed(3.48f);
    Sphere* rear = Listed(1.f);
    b->SetLeader(a);
    Step();
    chain->Reverse(b, false);
    Step(2);
    ASSERT_TRUE(GameState::IsReversing());
    ASSERT_EQ(a->direction(), -1);
    rear->MyDestroy();  // the segment behind bursts
    Step(3);
    EXPECT_FALSE(GameState::IsReversing());
    for (Sphere* s : {a, b}) {
        EXPECT_EQ(s->direction(), 1);
        EXPECT_FLOAT_EQ(s->speed, chain->defaultSpeed);
    }
    a->MyDestroy();
    b->MyDestroy();
}

// A segment reversing towards the one behind it while the two already touch merges with it and gives
// play back: no new contact comes between balls that already overlap (here the rear head was linked to
// the reversing tail when their contact began), and the segment used to roll on through the one behind
// to the track's entry holding the reverse, so the cannon never fired again.
TEST_F(RollBackTest, AReverseOverlappingTheSegmentBehindMergesAndEnds) {
    GameState::Init();
    Sphere* a = Listed(4.f);
    Sphere* b = Listed(3.6f);
    Sphere* c = Listed(3.2f, Sphere::Type::Sphere2);  // no run across the seam
    Sphere* d = Listed(2.68f, Sphere::Type::Sphere2);
    Link({a, b, c, d});
    for (Sphere* s : {a, b, c, d}) s->SetSpeedAtOnce(0.f);
    Step();  // the contact between b and c begins while they are linked
    b->OnCut();
    chain->Reverse(b, false);
    Step(3);
    EXPECT_EQ(c->leader(), b);
    for (Sphere* s : {a, b, c, d}) EXPECT_EQ(s->direction(), c->direction());
    Step(2);
    EXPECT_FALSE(GameState::IsReversing());
    for (Sphere* s : {a, b, c, d}) s->MyDestroy();
}

}  // namespace
}  // namespace lumo::test
