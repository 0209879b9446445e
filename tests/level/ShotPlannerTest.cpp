#include <gtest/gtest.h>

#include <string>

#include "level/ShotPlanner.h"

namespace lumo::test {
namespace {

using Type = Sphere::Type;
using Chain = ShotPlanner::Chain;

// A chain from a string, front (nearest the hole) first: digits are colours 1..5, 'b' black,
// 'u' a pusher; '|' is a gap (the next ball is not linked to the one before).
Chain Line(const std::string& s, glm::vec3 start = {4.f, 5.f, 0.f}) {
    Chain c;
    bool gap = true;
    for (char ch : s) {
        if (ch == '|') {
            gap = true;
            continue;
        }
        ShotPlanner::Ball b;
        b.type = ch == 'b' ? Type::Black : ch == 'u' ? Type::Pusher : Type(ch - '1');
        b.linkedFront = !gap;
        gap = false;
        // The track runs towards +x; each ball one spacing behind the one in front.
        b.position = start - glm::vec3(Sphere::SPACING * float(c.balls.size()), 0.f, 0.f);
        b.places = {b.position + glm::vec3(Sphere::SPACING, 0, 0),
                    b.position - glm::vec3(Sphere::SPACING, 0, 0)};
        b.toHole = 20.f + Sphere::SPACING * float(c.balls.size());
        c.balls.push_back(b);
    }
    return c;
}

TEST(ShotPlannerTest, InsertionPlaysRunsGapsAndReactionsForward) {
    struct Case {
        const char* chain;
        int at;
        char shot;  // digit, or 'w' for a wild ball
        int run, exploded, reactions;
        bool splitsPair;
    } cases[] = {
        {"1121", 2, '1', 3, 3, 0, false},     // between a pair and a single: three
        {"11|12", 2, '1', 2, 0, 0, false},    // a gap stops the run
        {"1122211", 2, '2', 4, 8, 1, false},  // the pair left and right then meet: reaction
        {"1122311", 2, '2', 3, 3, 0, false},  // the ends across the gap differ
        {"2113322", 3, '3', 3, 3, 0, false},  // the ends are 1 and 2: no reaction
        {"22", 1, '1', 1, 0, 0, true},        // splits a pair
        {"b11b", 3, '1', 3, 3, 0, false},     // black balls never join a run
        {"112", 2, 'w', 4, 4, 0, false},      // a wild ball takes both sides' runs
        {"3", 1, 'w', 2, 0, 0, false},        // with one ball only, nothing goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chain) + " at " + std::to_string(c.at) + " shot " + c.shot);
        const Chain chain = Line(c.chain);
        // In front of ball `at`: linked to what that ball was linked to, and to that ball.
        const bool end = c.at == int(chain.balls.size());
        const bool linkFront = end || chain.balls[size_t(c.at)].linkedFront;
        const Type shot = c.shot == 'w' ? Type::MultiColor : Type(c.shot - '1');
        const auto out = ShotPlanner::Insert(chain, c.at, linkFront, !end, shot);
        EXPECT_EQ(out.run, c.run);
        EXPECT_EQ(out.exploded, c.exploded);
        EXPECT_EQ(out.reactions, c.reactions);
        EXPECT_EQ(out.splitsPair, c.splitsPair);
    }
}

ShotPlanner::View FieldWith(const Chain& chain) {
    ShotPlanner::View v;
    v.chains.push_back(chain);
    v.cannon.pivot = {0.f, -7.f, 0.f};
    v.cannon.muzzleDistance = 0.6f;
    return v;
}

// The shot goes where a run bursts, not at the nearest ball; it flies to the ball it touches first.
TEST(ShotPlannerTest, AimsAtTheBallThatMakesARun) {
    // Colours from the front: 2 2 3 4 1 1 4 3, on a line at y = 5 from x = 4 leftwards.
    const ShotPlanner::View view = FieldWith(Line("22341143"));
    for (Type shot : {Type::Sphere1, Type::Sphere2}) {
        const auto plan = ShotPlanner::Best(view, shot);
        ASSERT_TRUE(plan.valid);
        EXPECT_EQ(plan.exploded, 3) << int(shot);
        const int landing = plan.ball + (plan.side == InsertionSide::Side::Back ? 1 : 0);
        if (shot == Type::Sphere1)
            EXPECT_TRUE(landing >= 4 && landing <= 6) << landing;
        else
            EXPECT_TRUE(landing >= 0 && landing <= 2) << landing;
        // Following the chosen flight touches that same ball.
        const glm::vec3 origin = view.cannon.pivot + plan.direction * view.cannon.muzzleDistance;
        const auto hit = ShotPlanner::Trace(view, origin, plan.direction);
        EXPECT_EQ(hit.ball, plan.ball);
    }
}

TEST(ShotPlannerTest, ABallInTheWayTakesTheShot) {
    ShotPlanner::View view = FieldWith(Line("11"));
    // A second chain with one ball straight between the cannon and the pair.
    Chain blocker = Line("3", {3.74f, -1.f, 0.f});
    view.chains.push_back(blocker);
    const glm::vec3 pair = view.chains[0].balls[0].position;
    const glm::vec3 dir = glm::normalize(pair - view.cannon.pivot);
    const glm::vec3 onLine = view.cannon.pivot + dir * 6.f;
    view.chains[1].balls[0].position = onLine;
    const auto hit = ShotPlanner::Trace(view, view.cannon.pivot, dir);
    EXPECT_EQ(hit.chain, 1);
    EXPECT_NEAR(glm::distance(hit.shot, onLine), ShotPlanner::TOUCH, 0.21f);
    // A moving ball is led: aimed at where it will be, the flight meets it.
    view.chains[1].balls[0].position = onLine - glm::vec3(1.f, 0.f, 0.f);
    view.chains[1].balls[0].velocity = {2.f, 0.f, 0.f};
    const float t = (6.f - view.cannon.muzzleDistance) / Sphere::FLYING_SPEED;
    view.chains[1].balls[0].position = onLine - view.chains[1].balls[0].velocity * t;
    EXPECT_EQ(ShotPlanner::Trace(view, view.cannon.pivot + dir * view.cannon.muzzleDistance, dir).chain, 1);
    view.chains[1].balls[0].velocity = {};
    EXPECT_EQ(ShotPlanner::Trace(view, view.cannon.pivot + dir * view.cannon.muzzleDistance, dir).chain, 0)
        << "standing where it was, the ball is off the line";
}

// A ball that can only do harm near the hole goes off the field by a way that touches nothing, unless
// the chain stands still (then only shots move it on).
TEST(ShotPlannerTest, AHarmfulBallIsSentOffTheFieldWhileTheChainRolls) {
    for (bool rolling : {true, false}) {
        SCOPED_TRACE(rolling ? "rolling" : "standing");
        Chain chain = Line("2342");
        for (auto& b : chain.balls) {
            b.toHole = 0.5f;
            b.velocity = rolling ? glm::vec3(0.3f, 0.f, 0.f) : glm::vec3(0.f);
        }
        const ShotPlanner::View view = FieldWith(chain);
        const auto plan = ShotPlanner::Best(view, Type::Sphere1);
        ASSERT_TRUE(plan.valid);
        const glm::vec3 origin = view.cannon.pivot + plan.direction * view.cannon.muzzleDistance;
        const auto hit = ShotPlanner::Trace(view, origin, plan.direction);
        if (rolling) {
            EXPECT_EQ(plan.ball, -1);
            EXPECT_EQ(hit.ball, -1);
        } else {
            EXPECT_GE(plan.ball, 0);
            EXPECT_EQ(hit.ball, plan.ball);
        }
    }
}

}  // namespace
}  // namespace lumo::test
