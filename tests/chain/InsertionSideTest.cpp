#include <gtest/gtest.h>

#include "chain/InsertionSide.h"
#include "chain/MatchFixture.h"

namespace lumo::test {
namespace {

using Side = InsertionSide::Side;

// The nearer place wins by a factor 1.5; short of that, the other place needs the flight to point at
// it 1.5 times more sharply. Rows sit on both sides of each factor.
TEST(InsertionSideRule, DistancesFirstThenAngles) {
    struct Case {
        const char* name;
        float d1, d2, a1, a2;
        Side side;
    };
    const Case cases[] = {
        {"front nearer by exactly 1.5", 1.f, 1.5f, 80.f, 1.f, Side::Front},
        {"front nearer by less, back sharper by more than 1.5", 1.f, 1.4f, 30.f, 19.9f, Side::Back},
        {"front nearer by less, back sharper by exactly 1.5", 1.f, 1.4f, 30.f, 20.f, Side::Front},
        {"front nearer by less, back not sharper", 1.f, 1.4f, 20.f, 25.f, Side::Front},
        {"back nearer by exactly 1.5", 1.5f, 1.f, 1.f, 80.f, Side::Back},
        {"back nearer by less, front sharper by more than 1.5", 1.4f, 1.f, 19.9f, 30.f, Side::Front},
        {"back nearer by less, front sharper by exactly 1.5", 1.4f, 1.f, 20.f, 30.f, Side::Back},
        {"equal, front sharper by more than 1.5", 1.f, 1.f, 19.9f, 30.f, Side::Front},
        {"equal, front sharper by exactly 1.5", 1.f, 1.f, 20.f, 30.f, Side::Back},
        {"equal, equal angles", 1.f, 1.f, 45.f, 45.f, Side::Back},
    };
    for (const Case& k : cases) EXPECT_EQ(InsertionSide::Choose(k.d1, k.d2, k.a1, k.a2), k.side) << k.name;
}

class InsertionSideTest : public MatchTest {};

// Shots arriving at a ball of a straight chain from different places and ways. (An exact tie of
// distances and angles is left to the rule's own table: on a track the two places are equally far only
// to within float rounding.)
TEST_F(InsertionSideTest, ThePlacesAreOneSpacingAlongTheTrack) {
    Sphere* b = Chain("GBY")[1];
    const glm::vec3 o = b->transform().position();
    const InsertionSide::Places places = InsertionSide::CandidatePlaces(*b);
    EXPECT_NEAR(places.front.x, o.x + Sphere::SPACING, 1e-5f);
    EXPECT_NEAR(places.back.x, o.x - Sphere::SPACING, 1e-5f);

    struct Case {
        const char* name;
        glm::vec3 offset;  // the shot, from the ball
        glm::vec3 direction;
        Side side;
    };
    const Case cases[] = {
        {"down, a little ahead", {0.2f, 0.46f, 0}, {0, -1, 0}, Side::Front},
        {"down, a little behind", {-0.2f, 0.46f, 0}, {0, -1, 0}, Side::Back},
        {"dead centre, slanting towards the hole", {0.f, 0.5f, 0}, {1, -1, 0}, Side::Front},
        {"dead centre, slanting towards the entry", {0.f, 0.5f, 0}, {-1, -1, 0}, Side::Back},
        // Slightly nearer the front place, but flying hard at the back one.
        {"ahead, flying back along the chain", {0.05f, 0.5f, 0}, {-1, -0.3f, 0}, Side::Back},
        {"from below, ahead", {0.15f, -0.48f, 0}, {0, 1, 0}, Side::Front},
    };
    for (const Case& k : cases)
        EXPECT_EQ(InsertionSide::For(*b, o + k.offset, glm::normalize(k.direction)), k.side) << k.name;
}

// Near either end of the track one place is missing; both become straight offsets along the way the
// touched ball heads, so a shot can always go in.
TEST_F(InsertionSideTest, NearTheEndsThePlacesAreStraightOffsets) {
    for (float x : {0.3f, 19.8f}) {
        SCOPED_TRACE(x);
        Sphere* b = Chain("B", x)[0];
        const glm::vec3 o = b->transform().position();
        const InsertionSide::Places places = InsertionSide::CandidatePlaces(*b);
        EXPECT_NEAR(places.front.x, o.x + Sphere::SPACING, 1e-5f);
        EXPECT_NEAR(places.back.x, o.x - Sphere::SPACING, 1e-5f);
        EXPECT_EQ(InsertionSide::For(*b, o + glm::vec3(0.2f, 0.46f, 0), {0, -1, 0}), Side::Front);
        EXPECT_EQ(InsertionSide::For(*b, o + glm::vec3(-0.2f, 0.46f, 0), {0, -1, 0}), Side::Back);
        ClearChain();
    }
}

}  // namespace
}  // namespace lumo::test
