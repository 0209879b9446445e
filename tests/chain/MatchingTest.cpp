#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "chain/GameState.h"
#include "chain/MatchFixture.h"
#include "level/MainController.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

using Type = Sphere::Type;
using Status = Sphere::Status;

class MatchingTest : public MatchTest {};

// The match test around one ball of a written chain: what is left, and the points scored.
TEST_F(MatchingTest, RunsExplodeWhenLongEnough) {
    struct Case {
        const char* name;
        const char* chain;
        int at;  // the ball the test runs around
        int min;
        const char* after;
        int points;
    };
    const Case cases[] = {
        {"three of a colour", "GRRRG", 2, 3, "G|G", 156},
        {"four", "RRRR", 3, 3, "", 260},
        {"five", "BRRRRRB", 1, 3, "B|B", 390},
        {"two are not enough", "GRRG", 1, 3, "GRRG", 0},
        {"a gap splits the run", "GRR|RG", 1, 3, "GRR|RG", 0},
        {"the minimum is the caller's", "GRG", 1, 1, "G|G", 26},
        {"a target ball has no run", "RCR", 1, 1, "RCR", 0},
        // Marked balls count as one colour with each other, and only with each other.
        {"marked balls of any colours", "YR*B*G*Y", 2, 1, "Y|Y", 156},
        {"a marked ball next to an unmarked one", "RB*R", 1, 1, "R|R", 26},
        // In a marked ball's own run the block takes the balls of that colour on both sides.
        {"a bomb's block and its colour around it", "YBR*B*R*BY", 3, 1, "Y|Y", 390},
        {"a hidden ball at the front never explodes", "hRhRhRG", 1, 3, "hRhRhRG", 0},
        // A burst reveals the hidden ball in front of the run and behind it.
        {"hidden neighbours are revealed", "hRBBBhG", 2, 3, "R|G", 156},
        // Covered balls count and lose a layer instead of going.
        {"ice in the middle", "GRRiRG", 1, 3, "G|R|G", 156},
        {"two ice layers in the middle", "GRRiiRG", 3, 3, "G|Ri|G", 156},
        {"protection at the end", "GRRRpG", 1, 3, "G|RG", 156},
        // A covered end does not reach out to its neighbour; an uncovered one breaks its ice.
        {"the neighbour's ice breaks", "GiRRRGi", 2, 3, "G|G", 156},
        {"a covered end leaves its neighbour", "GiRiRRGi", 2, 3, "GiR|G", 156},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<Sphere*> balls = Chain(k.chain);
        const int before = score->number();
        chain->OnListSpheresChanged(balls[size_t(k.at)], k.min);
        EXPECT_EQ(Text(), k.after);
        EXPECT_EQ(score->number() - before, k.points);
        ClearChain();
    }
}

// A wild ball takes the runs on both sides, whatever their colours, or two balls on one side.
TEST_F(MatchingTest, WildBallsJoinTheRunsAroundThem) {
    struct Case {
        const char* name;
        const char* chain;
        int at;
        const char* after;
        int points;
    };
    const Case cases[] = {
        {"between two colours", "GRRWBBG", 3, "G|G", 390},
        {"one on each side", "GRWBG", 2, "G|G", 156},
        {"two behind, any colours", "WRBG", 0, "G", 156},
        {"its run behind when longer", "WRRRG", 0, "G", 260},
        {"two in front, any colours", "GRBW", 3, "G", 156},
        {"hidden neighbours are left out", "GhRWRRG", 2, "GR|G", 156},
        // The closing pusher, now at the front, goes for its bonus.
        {"no pusher behind", "RRWU", 2, "", 156 + 10000},
        // A wild ball heading a segment waits for its segment to join the one in front.
        {"heading a segment", "GR|W|RG", 2, "GR|W|RG", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<Sphere*> balls = Chain(k.chain);
        const int before = score->number();
        chain->OnListSpheresChanged(balls[size_t(k.at)], 3);
        EXPECT_EQ(Text(), k.after);
        EXPECT_EQ(score->number() - before, k.points);
        ClearChain();
    }
}

// After a change that exploded nothing, every wild ball is tested; a test may take other wild balls
// with it, and the others are still tested.
TEST_F(MatchingTest, WildBallsAreTestedAfterEveryChangeThatExplodedNothing) {
    struct Case {
        const char* name;
        const char* chain;
        int at;
        const char* after;
    };
    const Case cases[] = {
        // The last wild ball's run takes the first one too.
        {"one test takes two wild balls", "GGWWB", 4, "GG"},
        {"two separate wild balls", "GWG|Y|BWB", 3, "Y"},
        {"a wild ball with nothing to join", "G|W|Y", 0, "G|W|Y"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<Sphere*> balls = Chain(k.chain);
        chain->OnListSpheresChanged(balls[size_t(k.at)], 3);
        EXPECT_EQ(Text(), k.after);
        ClearChain();
    }
}

// A closing pusher that becomes the front of its chain, or has only pushers in front, goes for
// 10000 points; one with balls of its wave in front stays.
TEST_F(MatchingTest, AClosingPusherAtTheFrontGoesForABonus) {
    struct Case {
        const char* chain;
        int at;
        const char* after;
        int points;
    };
    const Case cases[] = {
        {"RRRU", 0, "", 156 + 10000},
        {"RRRU|U", 0, "", 156 + 2 * 10000},
        {"GRRRU", 1, "G|U", 156},
        {"GRRU", 1, "GRRU", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.chain);
        std::vector<Sphere*> balls = Chain(k.chain);
        const int before = score->number();
        chain->OnListSpheresChanged(balls[size_t(k.at)], 3);
        EXPECT_EQ(Text(), k.after);
        EXPECT_EQ(score->number() - before, k.points);
        ClearChain();
    }
}

// A burst leaves two matching ends facing each other: the front part rolls back after 0.3 s, meets
// the rear part, and the seam explodes in turn; the new ends match too, roll together and stop.
TEST_F(MatchingTest, ABurstThatLeavesMatchingEndsSetsOffAChainReaction) {
    std::vector<Sphere*> balls = Chain("YRRBBBRRY");
    Step();
    chain->OnListSpheresChanged(balls[4], 3);
    EXPECT_EQ(Text(), "YRR|RRY");
    EXPECT_EQ(score->number(), 156);
    EXPECT_TRUE(GameState::IsReversing());
    RunFor(0.25f);
    EXPECT_EQ(Text(), "YRR|RRY") << "the front part waits before it rolls back";
    for (int i = 0; i < 120 && Text() != "Y|Y"; ++i) Step();
    EXPECT_EQ(Text(), "Y|Y");
    EXPECT_EQ(score->number(), 156 + 260);
    for (int i = 0; i < 240 && Text() != "YY"; ++i) Step();
    EXPECT_EQ(Text(), "YY");
    Step(2);
    EXPECT_EQ(score->number(), 156 + 260);
    EXPECT_TRUE(GameState::IsNormal());
    EXPECT_EQ(balls[0]->direction(), 1);
    EXPECT_EQ(balls[0]->speed, 0.f);
}

// The booster a ball carries goes off when the ball bursts in a run, not when it only loses a cover.
TEST_F(MatchingTest, ABoosterBallThatBurstsAppliesItsBooster) {
    struct Case {
        const char* name;
        const char* chain;
        BallBoosterType booster;
        bool applied;
    };
    const Case cases[] = {
        {"backward", "GRRRG", BallBoosterType::Backward, true},
        {"rain", "GRRRG", BallBoosterType::Rain, true},
        {"under ice it stays", "GRRiRG", BallBoosterType::Backward, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<Sphere*> balls = Chain(k.chain);
        balls[2]->isBallHasBooster = true;
        balls[2]->ballBoosterType = k.booster;
        chain->OnListSpheresChanged(balls[1], 3);
        if (k.booster == BallBoosterType::Rain) {
            EXPECT_EQ(monoUtils->numDroppingBomb, k.applied ? 1 : 0);
        } else {
            RunFor(0.9f);
            EXPECT_FALSE(GameState::IsBackwarding()) << "the roll waits a second";
            RunFor(0.2f);
            EXPECT_EQ(GameState::IsBackwarding(), k.applied);
        }
        monoUtils->StopAllCoroutines();
        monoUtils->numDroppingBomb = 0;
        main->CancelInvoke();
        ClearChain();
    }
}

// A colour-changing ball takes a new colour every `rate` seconds, hidden or not, and the colour
// counts the shooter is fed from stay true; once it has burst it changes no more.
TEST_F(MatchingTest, AColourChangingBallKeepsTheColourCountsTrue) {
    Random::Seed(11);
    std::vector<Sphere*> balls = Chain("GhRG");
    Sphere* changer = balls[1];
    auto countsAgree = [&] {
        std::map<Type, int> seen, counted;
        for (const Ref<Sphere>& r : chain->spheres) {
            const Type t = r->type == Type::Hidden ? r->hiddenType : r->type;
            if (int(t) <= int(Type::Sphere5)) seen[t] += 1;
        }
        for (const SphereType& e : SphereController::currentTypes()) counted[e.type] = e.number;
        return seen == counted;
    };
    ASSERT_TRUE(countsAgree());
    changer->AutoChangeColor(0.5f);
    RunFor(0.45f);
    EXPECT_EQ(changer->type, Type::Hidden);
    std::vector<Type> colours;
    for (int tick = 0; tick < 8; ++tick) {
        RunFor(0.5f);
        EXPECT_LE(int(changer->type), int(Type::Sphere5));
        EXPECT_TRUE(countsAgree()) << tick;
        colours.push_back(changer->type);
    }
    EXPECT_GT(std::set<Type>(colours.begin(), colours.end()).size(), 1u);
    changer->Explode(changer);
    const Type last = changer->type;
    RunFor(0.3f);
    EXPECT_EQ(changer->type, last);
    EXPECT_TRUE(countsAgree());
}

}  // namespace
}  // namespace lumo::test
