#include <gtest/gtest.h>

#include "chain/ChainFixture.h"
#include "chain/PlayToken.h"
#include "chain/Sphere.h"

namespace lumo::test {
namespace {

class RollBackTest : public ChainTest {
protected:
    Sphere* Listed(float x) {
        Sphere* b = Ball(x, Sphere::Type::Sphere1, false);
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

}  // namespace
}  // namespace lumo::test
