#include <gtest/gtest.h>

#include <array>
#include <string>

#include "level/BoosterBallChoice.h"
#include "level/ShotPlanner.h"

namespace lumo::test {
namespace {

// A linked chain from a string of colours 1..5, front first, along y = 5 from x = 4 leftwards,
// with the cannon below it.
ShotPlanner::View FieldWith(const std::string& colours) {
    ShotPlanner::View v;
    ShotPlanner::Chain& c = v.chains.emplace_back();
    for (char ch : colours) {
        ShotPlanner::Ball b;
        b.type = Sphere::Type(ch - '1');
        b.id = c.balls.size() + 1;
        b.linkedFront = !c.balls.empty();
        b.position = glm::vec3(4.f - Sphere::SPACING * float(c.balls.size()), 5.f, 0.f);
        b.places = {b.position + glm::vec3(Sphere::SPACING, 0, 0),
                    b.position - glm::vec3(Sphere::SPACING, 0, 0)};
        b.toHole = 3.f + Sphere::SPACING * float(c.balls.size());
        c.balls.push_back(b);
    }
    v.cannon.pivot = {0.f, -7.f, 0.f};
    v.cannon.muzzleDistance = 0.6f;
    return v;
}

// Where colours alternate, a blast takes five balls and a wild ball three, while any colour painted
// over five of them joins the balls of its colour at the ends: six or seven waiting for one ball.
// Where a blast makes the ends across its gap meet, it bursts more than a painted run would hold.
TEST(BoosterBallChoiceTest, TheColourChangerGoesWherePaintingOutgrowsAnyBurst) {
    constexpr int B = BoosterBallChoice::BOMB, W = BoosterBallChoice::WILD, C = BoosterBallChoice::COLOR;
    struct Case {
        const char* chain;
        int colours;
        std::array<bool, 5> usable;
        float minRun;
        int chosen;
    } cases[] = {
        {"1212121212", 2, {false, true, true, true, false}, 0, C},
        {"1212121212", 2, {false, true, true, true, false}, 6, C},
        {"1212121212", 2, {false, true, true, true, false}, 8, B},  // asked for a longer run
        {"1111223221111", 3, {false, true, true, true, false}, 0, B},
        {"1212121212", 2, {false, false, true, false, false}, 0, W},     // the colour-changer is out
        {"1111223221111", 3, {false, false, false, true, false}, 0, C},  // the one there is
        {"1212121212", 2, {true, false, false, false, true}, 0, -1},     // none of the three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain + std::string(" usable ") + std::to_string(c.usable[1]) +
                     std::to_string(c.usable[2]) + std::to_string(c.usable[3]) + " run " +
                     std::to_string(c.minRun));
        const ShotPlanner::View view = FieldWith(c.chain);
        ShotPlanner planner;
        planner.Prepare(view);
        EXPECT_EQ(BoosterBallChoice::Choose(planner, c.usable, c.colours, c.minRun), c.chosen);
    }
}

}  // namespace
}  // namespace lumo::test
