#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "level/ShotPlanner.h"

namespace lumo::test {
namespace {

using Type = Sphere::Type;
using Chain = ShotPlanner::Chain;

// A chain from a string, front (nearest the hole) first: digits are colours 1..5, letters A..E the
// same colours under ice, 'b' black, 'u' a pusher; '|' is a gap (the next ball is not linked to the one
// before). Balls get ids from `firstId` on.
Chain Line(const std::string& s, glm::vec3 start = {4.f, 5.f, 0.f}, uint64_t firstId = 1) {
    Chain c;
    bool gap = true;
    for (char ch : s) {
        if (ch == '|') {
            gap = true;
            continue;
        }
        ShotPlanner::Ball b;
        const bool iced = ch >= 'A' && ch <= 'E';
        b.type = ch == 'b' ? Type::Black : ch == 'u' ? Type::Pusher : iced ? Type(ch - 'A') : Type(ch - '1');
        b.ice = iced ? 1 : 0;
        b.id = firstId + c.balls.size();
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
        {"A11", 3, '1', 4, 3, 0, false},      // the iced ball loses its ice and stays
        {"2B112", 3, '1', 3, 5, 1, false},    // the ends meet over an iced ball: it stays, no more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chain) + " at " + std::to_string(c.at) + " shot " + c.shot);
        const Chain chain = Line(c.chain);
        // In front of ball `at`: linked to what that ball was linked to, and to that ball.
        const bool end = c.at == int(chain.balls.size());
        const bool linkFront = end || chain.balls[size_t(c.at)].linkedFront;
        const Type shot = c.shot == 'w' ? Type::MultiColor : Type(c.shot - '1');
        std::vector<ShotPlanner::Bead> beads;
        ShotPlanner::Beads(chain, beads);
        const auto out = ShotPlanner::Insert(beads.data(), int(beads.size()), c.at, linkFront, !end, shot);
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
    ShotPlanner planner;
    planner.Prepare(view);
    for (Type shot : {Type::Sphere1, Type::Sphere2}) {
        const auto plan = planner.Best(shot);
        ASSERT_TRUE(plan.valid);
        EXPECT_EQ(plan.exploded, 3) << int(shot);
        const int landing = plan.ball + (plan.side == InsertionSide::Side::Back ? 1 : 0);
        if (shot == Type::Sphere1)
            EXPECT_TRUE(landing >= 4 && landing <= 6) << landing;
        else
            EXPECT_TRUE(landing >= 0 && landing <= 2) << landing;
        // Following the chosen flight touches that same ball.
        const glm::vec3 origin = view.cannon.pivot + plan.direction * view.cannon.muzzleDistance;
        const auto hit = planner.Trace(origin, plan.direction);
        EXPECT_EQ(hit.ball, plan.ball);
    }
}

TEST(ShotPlannerTest, ABallInTheWayTakesTheShot) {
    ShotPlanner::View view = FieldWith(Line("11"));
    // A second chain with one ball straight between the cannon and the pair.
    Chain blocker = Line("3", {3.74f, -1.f, 0.f}, 10);
    view.chains.push_back(blocker);
    const glm::vec3 pair = view.chains[0].balls[0].position;
    const glm::vec3 dir = glm::normalize(pair - view.cannon.pivot);
    const glm::vec3 muzzle = view.cannon.pivot + dir * view.cannon.muzzleDistance;
    const glm::vec3 onLine = view.cannon.pivot + dir * 6.f;
    view.chains[1].balls[0].position = onLine;
    ShotPlanner planner;
    planner.Prepare(view);
    const auto hit = planner.Trace(muzzle, dir);
    EXPECT_EQ(hit.chain, 1);
    EXPECT_NEAR(glm::distance(hit.shot, onLine), ShotPlanner::TOUCH, 0.21f);
    // A moving ball is led: aimed at where it will be, the flight meets it.
    view.chains[1].balls[0].velocity = {2.f, 0.f, 0.f};
    const float t = (6.f - view.cannon.muzzleDistance) / Sphere::FLYING_SPEED;
    view.chains[1].balls[0].position = onLine - view.chains[1].balls[0].velocity * t;
    planner.Prepare(view);
    EXPECT_EQ(planner.Trace(muzzle, dir).chain, 1);
    view.chains[1].balls[0].velocity = {};
    planner.Prepare(view);
    EXPECT_EQ(planner.Trace(muzzle, dir).chain, 0) << "standing where it was, the ball is off the line";
}

// A field with moving balls in every quarter round the cannon: near it, far off, quick, slow, on a
// bent track (their future places) and straight (their velocity).
ShotPlanner::View BusyField(bool bar) {
    ShotPlanner::View v;
    v.cannon.pivot = {0.f, -6.f, 0.f};
    v.cannon.muzzleDistance = bar ? 0.4f : 0.6f;
    v.cannon.bar = bar;
    v.chains.push_back(Line("1234512345123", {4.5f, 6.f, 0.f}, 1));
    v.chains.push_back(Line("5544332211", {4.f, -4.f, 0.f}, 100));
    v.chains.push_back(Line("13", {-0.3f, -4.9f, 0.f}, 200));  // just beyond the muzzle
    for (auto& b : v.chains[0].balls) {
        // Round a bend: a quarter circle at 1.2 units a second.
        for (int k = 0; k < ShotPlanner::FUTURE_STEPS; ++k) {
            const float a = 0.2f * float(k) * 1.2f / 3.f;
            const glm::vec3 centre = b.position - glm::vec3(0.f, 3.f, 0.f);
            b.future.push_back(centre + 3.f * glm::vec3(std::sin(a), std::cos(a), 0.f));
        }
    }
    for (auto& b : v.chains[1].balls) b.velocity = {-2.5f, 0.8f, 0.f};
    v.chains[2].balls[0].velocity = {0.5f, 0.f, 0.f};
    return v;
}

// Flights are tested only against the balls in their window of aim, and find what testing every
// ball finds, for every aim round the cannon and every place along the bar.
TEST(ShotPlannerTest, AWindowOfAimFindsWhatEveryBallFinds) {
    for (bool bar : {false, true}) {
        SCOPED_TRACE(bar ? "bar" : "turning");
        const ShotPlanner::View view = BusyField(bar);
        ShotPlanner planner;
        planner.Prepare(view);
        int hits = 0, misses = 0;
        long windowed = 0, every = 0;
        const int aims = 1440;
        for (int k = 0; k < aims; ++k) {
            glm::vec3 origin, dir;
            if (bar) {
                dir = {0.f, 1.f, 0.f};
                origin = {-5.4f + 10.8f * float(k) / float(aims),
                          view.cannon.pivot.y + view.cannon.muzzleDistance, 0.f};
            } else {
                const float a = 6.2831853f * float(k) / float(aims);
                dir = {std::cos(a), std::sin(a), 0.f};
                origin = view.cannon.pivot + dir * view.cannon.muzzleDistance;
            }
            long before = planner.ballTests();
            const auto a = planner.Trace(origin, dir);
            windowed += planner.ballTests() - before;
            before = planner.ballTests();
            const auto b = planner.TraceEveryBall(origin, dir);
            every += planner.ballTests() - before;
            ASSERT_EQ(a.chain, b.chain) << "aim " << k;
            ASSERT_EQ(a.ball, b.ball) << "aim " << k;
            EXPECT_FLOAT_EQ(a.time, b.time) << "aim " << k;
            (a.ball >= 0 ? hits : misses)++;
        }
        EXPECT_GT(hits, aims / 10);
        EXPECT_GT(misses, aims / 10);
        EXPECT_LT(windowed * 4, every) << "the windows test a small part of the balls";
    }
}

// A plan made earlier is aimed again on the moved field: kept while its ball is there and the line
// is clear, dropped when its ball has burst or another ball has come into the line.
TEST(ShotPlannerTest, APlanCheckedAgainKeepsOnlyWhileItsLineHolds) {
    const ShotPlanner::View before = FieldWith(Line("22341143"));
    ShotPlanner planner;
    planner.Prepare(before);
    const ShotPlanner::Plan plan = planner.Best(Type::Sphere1);
    ASSERT_TRUE(plan.valid);
    ASSERT_EQ(plan.exploded, 3);
    enum class Change { Rolled, TargetBurst, InTheWay };
    for (Change change : {Change::Rolled, Change::TargetBurst, Change::InTheWay}) {
        SCOPED_TRACE(int(change));
        ShotPlanner::View after = before;
        auto& balls = after.chains[0].balls;
        for (auto& b : balls) {
            b.position.x += 0.15f;  // the chain has rolled on
            b.places.front.x += 0.15f;
            b.places.back.x += 0.15f;
        }
        if (change == Change::TargetBurst) balls.erase(balls.begin() + plan.ball);
        if (change == Change::InTheWay) {
            ShotPlanner::Chain stray = Line("5", {0.f, 0.f, 0.f}, 50);
            stray.balls[0].position = after.cannon.pivot + plan.direction * 4.f;
            after.chains.push_back(stray);
        }
        planner.Prepare(after);
        ShotPlanner::Plan again = plan;
        const bool kept = planner.Recheck(again, Type::Sphere1);
        EXPECT_EQ(kept, change == Change::Rolled);
        if (!kept) continue;
        EXPECT_EQ(again.exploded, 3);
        // Aimed again for where its ball is now, it lands in the same place: beside the same ball, or
        // on the other side of the neighbour it would have gone next to.
        auto landing = [](const ShotPlanner::Plan& p) {
            return p.ball + (p.side == InsertionSide::Side::Back ? 1 : 0);
        };
        EXPECT_EQ(landing(again), landing(plan));
        const glm::vec3 origin = after.cannon.pivot + again.direction * after.cannon.muzzleDistance;
        const auto hit = planner.Trace(origin, again.direction);
        EXPECT_EQ(hit.ball, again.ball);
        EXPECT_NE(again.direction, plan.direction);
    }
}

// A picture's flights are followed once and serve every shot type weighed on it: each type's best
// shot must be the one a planner that weighs only that type finds, whatever was weighed before it,
// for the turning cannon and the bar, with rolling balls and an item on the field.
TEST(ShotPlannerTest, EveryShotTypeFindsTheSameBestOnASharedPicture) {
    struct Shot {
        Type type;
        int colour;
    };
    const Shot shots[] = {{Type::Sphere2, -1},    {Type::Bomb, -1},    {Type::Color, 0}, {Type::Color, 2},
                          {Type::MultiColor, -1}, {Type::Sphere1, -1}, {Type::Color, 0}, {Type::Sphere4, -1}};
    for (bool bar : {false, true}) {
        SCOPED_TRACE(bar ? "bar" : "turning");
        ShotPlanner::View view = FieldWith(Line("2234114|3322", {4.f, 5.f, 0.f}));
        view.chains.push_back(Line("5511|44", {3.f, -1.f, 0.f}, 100));
        for (auto& b : view.chains[0].balls) b.velocity = {0.4f, 0.f, 0.f};
        view.items.push_back({{-3.f, 1.5f, 0.f}, 0.74f, 2, 900});
        view.cannon.bar = bar;
        ShotPlanner shared;
        shared.Prepare(view);
        for (const Shot& shot : shots) {
            SCOPED_TRACE("type " + std::to_string(int(shot.type)) + " colour " + std::to_string(shot.colour));
            ShotPlanner alone;
            alone.Prepare(view);
            const ShotPlanner::Plan want = alone.Best(shot.type, shot.colour);
            const ShotPlanner::Plan got = shared.Best(shot.type, shot.colour);
            ASSERT_TRUE(want.valid);
            EXPECT_EQ(got.valid, want.valid);
            EXPECT_EQ(got.direction, want.direction);
            EXPECT_EQ(got.aim, want.aim);
            EXPECT_EQ(got.value, want.value);
            EXPECT_EQ(got.chain, want.chain);
            EXPECT_EQ(got.ball, want.ball);
            EXPECT_EQ(got.item, want.item);
            EXPECT_EQ(got.side, want.side);
            EXPECT_EQ(got.exploded, want.exploded);
            EXPECT_EQ(got.run, want.run);
            EXPECT_EQ(got.target, want.target);
            EXPECT_EQ(got.aimedAt, want.aimedAt);
        }
        // The same picture weighed again after a new Prepare starts from nothing known.
        view.chains[0].balls.erase(view.chains[0].balls.begin() + 2);
        shared.Prepare(view);
        ShotPlanner alone;
        alone.Prepare(view);
        EXPECT_EQ(shared.Best(Type::Sphere3).ball, alone.Best(Type::Sphere3).ball);
        EXPECT_EQ(shared.Best(Type::Sphere3).value, alone.Best(Type::Sphere3).value);
    }
}

// A field item takes a shot that comes by it first, and is worth what it does: the roll back when a
// chain's front is near the hole, a bomb token when the loaded ball makes nothing of its own.
TEST(ShotPlannerTest, AnItemIsShotWhenItIsWorthMoreThanTheBall) {
    enum Kind { Backward = 0, Bomb = 2 };
    struct Case {
        int kind;
        float frontToHole;
        Type shot;
        bool taken;
    } cases[] = {
        {Backward, 20.f, Type::Sphere1, false},  // far from the hole: the run is better
        {Backward, 0.5f, Type::Sphere1, true},   // the front is at the hole: roll the chains back
        {Bomb, 20.f, Type::Sphere1, false},      // the ball makes a run of its own
        {Bomb, 20.f, Type::Sphere5, true},       // a ball of a colour not on the track
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " front " + std::to_string(c.frontToHole));
        ShotPlanner::View view = FieldWith(Line("22341143"));
        view.chains[0].balls[0].toHole = c.frontToHole;
        view.items.push_back({{-3.f, 0.f, 0.f}, 0.74f, c.kind, 900});
        ShotPlanner planner;
        planner.Prepare(view);
        const auto plan = planner.Best(c.shot);
        ASSERT_TRUE(plan.valid);
        EXPECT_EQ(plan.item == 0, c.taken) << plan.value;
        if (c.taken) {
            EXPECT_EQ(plan.target, 900u);
            const glm::vec3 origin = view.cannon.pivot + plan.direction * view.cannon.muzzleDistance;
            EXPECT_EQ(planner.Trace(origin, plan.direction).item, 0);
        }
    }
    // An item lying on the line to a ball takes the shot before it reaches the ball.
    ShotPlanner::View view = FieldWith(Line("22341143"));
    const glm::vec3 ball = view.chains[0].balls[5].position;
    const glm::vec3 dir = glm::normalize(ball - view.cannon.pivot);
    view.items.push_back({view.cannon.pivot + dir * 5.f, 0.74f, Backward, 901});
    ShotPlanner planner;
    planner.Prepare(view);
    const auto hit = planner.Trace(view.cannon.pivot + dir * view.cannon.muzzleDistance, dir);
    EXPECT_EQ(hit.item, 0);
    EXPECT_EQ(hit.ball, -1);
}

// Special balls go where they do most: a bomb takes its ball's linked neighbours two places either
// way, where the ends across its gap then meet and burst too; a colour-changer paints as many, where
// they join the longest run of its colour.
TEST(ShotPlannerTest, SpecialBallsGoWhereTheyDoMost) {
    struct Case {
        const char* chain;
        Type shot;
        int colour;
        std::vector<int> balls;  // the balls it may touch
        int exploded, reactions;
    } cases[] = {
        {"33112221113", Type::Bomb, -1, {5, 6}, 8, 1},
        {"1113233311", Type::Color, 0, {5}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        const ShotPlanner::View view = FieldWith(Line(c.chain));
        ShotPlanner planner;
        planner.Prepare(view);
        const auto plan = planner.Best(c.shot, c.colour);
        ASSERT_TRUE(plan.valid);
        EXPECT_EQ(plan.exploded, c.exploded);
        EXPECT_EQ(plan.reactions, c.reactions);
        EXPECT_NE(std::find(c.balls.begin(), c.balls.end(), plan.ball), c.balls.end()) << plan.ball;
    }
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
        ShotPlanner planner;
        planner.Prepare(view);
        const auto plan = planner.Best(Type::Sphere1);
        ASSERT_TRUE(plan.valid);
        const glm::vec3 origin = view.cannon.pivot + plan.direction * view.cannon.muzzleDistance;
        const auto hit = planner.Trace(origin, plan.direction);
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
