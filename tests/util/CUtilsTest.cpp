/*
 * Tests the CUtils helpers for random choice, vector geometry, screen bounds, pointer hits and
 * local time. Several tests walk a table of inputs with expected results. The statistical ones
 * seed the shared Random first, so their counts repeat from run to run. The helpers that depend on
 * the camera or the pointer run on an engine fixture, and the time test changes the process's time
 * zone and puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "platform/UiElement.h"
#include "support/EngineFixture.h"
#include "util/CUtils.h"

namespace lumo::test {
namespace {

TEST(CUtils, WeightedChoiceFollowsTheWeights) {
    Random::Seed(7);
    // The weights add up to 4, so the expected shares are 1/4, 2/4, 0 and 1/4.
    const std::vector<float> w{1, 2, 0, 1};
    int counts[4] = {0, 0, 0, 0};
    const int n = 20000;
    for (int i = 0; i < n; ++i) ++counts[CUtils::ChooseRandomWithProbs(w)];
    EXPECT_NEAR(counts[0] / double(n), 0.25, 0.02);
    EXPECT_NEAR(counts[1] / double(n), 0.5, 0.02);
    EXPECT_EQ(counts[2], 0) << "a zero weight before the last index is never chosen";
    EXPECT_NEAR(counts[3] / double(n), 0.25, 0.02);

    struct Case {
        const char* what;
        std::vector<float> weights;
        int want;
    } cases[] = {
        {"empty: no index", {}, -1},
        {"all zero: the last index", {0, 0, 0}, 2},
        {"a single weight", {5}, 0},
        {"only the first counts", {2, 0, 0}, 0},
    };
    // Each case has a single possible answer, so it is drawn 50 times to catch one that comes up
    // only sometimes.
    for (const Case& c : cases)
        for (int i = 0; i < 50; ++i) EXPECT_EQ(CUtils::ChooseRandomWithProbs(c.weights), c.want) << c.what;
}

TEST(CUtils, WeightedChoiceAndPicksRepeatWithTheSeed) {
    // Both helpers are called in turn after one seeding, so the runs match only if neither draws
    // on anything the seed does not reset.
    auto run = [] {
        Random::Seed(1234);
        std::vector<int> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(CUtils::ChooseRandomWithProbs({1, 2, 3, 4}));
            out.push_back(CUtils::GetRandom(std::vector<int>{10, 20, 30}));
        }
        return out;
    };
    EXPECT_EQ(run(), run());
}

TEST(CUtils, RandomPickIsUniformAndEmptyGivesDefault) {
    Random::Seed(99);
    const std::vector<std::string> items{"a", "b", "c", "d"};
    std::map<std::string, int> counts;
    const int n = 8000;
    for (int i = 0; i < n; ++i) ++counts[CUtils::GetRandom(items)];
    ASSERT_EQ(counts.size(), 4u) << "every element can come up, nothing else";
    // Each share should be about 2000 of 8000 picks, and the tolerance allows 200 either way.
    for (auto& [k, v] : counts) EXPECT_NEAR(v / double(n), 0.25, 0.025) << k;
    EXPECT_EQ(CUtils::GetRandom(std::vector<std::string>{}), "");
    EXPECT_EQ(CUtils::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(CUtils::GetRandom(std::vector<int>{42}), 42);
}

// The result is the midpoint plus d times the unit vector of (-dy, dx). In the first case (0, 2)
// becomes (0, 1), so the midpoint (1, 0) moves to (1, 1); a negative d moves it to the other side.
TEST(CUtils, MiddlePointMovesSidewaysByD) {
    struct Case {
        glm::vec3 a, b;
        float d;
        glm::vec3 want;
    } cases[] = {
        {{0, 0, 0}, {2, 0, 0}, 1, {1, 1, 0}},  // to the left of a -> b
        {{0, 0, 0}, {2, 0, 0}, -0.5f, {1, -0.5f, 0}},
        {{1, 1, 0}, {1, 5, 0}, 0.5f, {0.5f, 3, 0}},  // (-(dy), dx) = (-4, 0) normalised
        {{0, 0, 2}, {4, 4, 0}, 0, {2, 2, 1}},        // d = 0: the midpoint, z included
        {{3, -2, 0}, {3, -2, 0}, 0.5f, {3, -2, 0}},  // a equals b
        {{3, -2, 0}, {3, -2, 4}, 0.5f, {3, -2, 2}},  // only z differs: no sideways direction
    };
    for (const Case& c : cases) {
        glm::vec3 m = CUtils::GetMiddlePoint(c.a, c.b, c.d);
        // The tolerance absorbs rounding from the normalisation. A NaN from normalising a
        // zero-length direction would fail here too, which the last two cases rely on.
        EXPECT_NEAR(m.x, c.want.x, 1e-5);
        EXPECT_NEAR(m.y, c.want.y, 1e-5);
        EXPECT_NEAR(m.z, c.want.z, 1e-5);
    }
}

// The cases close in on the limit from both sides: a squared distance of 9.7e-8 still counts as
// equal, 1.2e-7 does not.
TEST(CUtils, EqualVectorsWithinTheSquaredTolerance) {
    struct Case {
        glm::vec3 a, b;
        bool equal;
    } cases[] = {
        {{1, 2, 3}, {1, 2, 3}, true},
        {{1, 2, 3}, {1.0001f, 2, 3}, true},                 // 1e-8 apart, squared
        {{0, 0, 0}, {0.0003f, 0, 0}, true},                 // 9e-8
        {{0, 0, 0}, {0.00018f, 0.00018f, 0.00018f}, true},  // 9.7e-8 over three axes
        {{0, 0, 0}, {0.00035f, 0, 0}, false},               // 1.2e-7
        {{0, 0, 0}, {0, 0, 0.001f}, false},                 // z counts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CUtils::EqualVector3(c.a, c.b), c.equal);
        EXPECT_EQ(CUtils::EqualVector3(c.b, c.a), c.equal);
    }
}

class CUtilsEngineTest : public EngineTest {};

// The visible half extents are 5.4 by 9.6, and a point exactly on the edge is still inside. The
// margin is added to both: 0.5 gives 5.9 by 10.1, so y = -10.2 is out, and -1 gives 4.4 by 8.6, so
// x = 4.5 is out.
TEST_F(CUtilsEngineTest, OutOfScreenUsesTheCamerasVisibleHalfExtents) {
    struct Case {
        glm::vec3 p;
        float margin;
        bool out;
    } cases[] = {
        {{0, 0, 0}, 0, false},        {{5.4f, 9.6f, 0}, 0, false}, {{5.5f, 0, 0}, 0, true},
        {{-5.5f, 0, 0}, 0, true},     {{5.8f, 0, 0}, 0.5f, false}, {{0, -10.2f, 0}, 0.5f, true},
        {{0, 10.0f, 0}, 0.5f, false}, {{0, 0, 0}, -1, false},      {{4.5f, 0, 0}, -1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUtils::IsOutOfScreen(c.p, c.margin), c.out)
            << c.p.x << "," << c.p.y << " margin " << c.margin;
    engine.camera().orthographicSize = 4.8f;  // zoomed in: half the field
    // The half extents are now 2.7 by 4.8.
    EXPECT_TRUE(CUtils::IsOutOfScreen({3, 0, 0}, 0));
    EXPECT_FALSE(CUtils::IsOutOfScreen({2.6f, 4.7f, 0}, 0));
}

TEST_F(CUtilsEngineTest, PointerOverUiFollowsThePointerAndTheTargets) {
    auto* e = scene().Create("button")->AddComponent<UiElement>();
    e->anchor = {0, 0};
    e->pivot = {0, 0};
    e->size = {200, 100};
    auto pointAt = [&](glm::vec2 p) {
        engine.input().PushPointerMove(p);
        // The pushed move has to be processed by a frame before the query can reflect it.
        Frames(1);
        return CUtils::IsPointerOverUIObject();
    };
    EXPECT_TRUE(pointAt({50, 50}));
    EXPECT_FALSE(pointAt({500, 500}));
    e->raycastTarget = false;
    EXPECT_FALSE(pointAt({50, 50}));
}

TEST(CUtils, LocalTimeIsUtcPlusTheZoneOffset) {
    const char* old = std::getenv("TZ");
    // A later setenv may invalidate the pointer from getenv, so the value is copied; afterwards
    // the pointer only tells whether TZ was set at all.
    std::string saved = old ? old : "";
    const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
    struct Case {
        const char* tz;
        // POSIX zone strings count hours west of UTC as positive, so the sign flips: XYZ-3 is
        // 10800 seconds ahead and ABC+5:30 is 19800 behind.
        double offset;
    } cases[] = {{"UTC0", 0}, {"XYZ-3", 3 * 3600}, {"ABC+5:30", -5.5 * 3600}};
    for (const Case& c : cases) {
        setenv("TZ", c.tz, 1);
        tzset();
        EXPECT_DOUBLE_EQ(CUtils::LocalSecondsSinceEpoch(when), 1700000000.0 + c.offset) << c.tz;
    }
    // TZ belongs to the whole process, so it must be restored for later tests. EXPECT does not
    // leave the test on failure, so this is reached even after a mismatch.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace lumo::test
