#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Spline.h"

namespace lumo::test {
namespace {

using V = glm::vec3;

void ExpectNear(V a, V b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(SplineTest, SmoothGivesKPlusTwoTimesFactorPointsEndingOnTheLastNode) {
    struct Case {
        std::vector<V> nodes;
        size_t count;
    };
    const Case cases[] = {
        {{}, 0},
        {{{3, 4, 1}}, 1},
        {{{0, 0, 0}, {1, 2, 0}}, 20},
        {{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, 30},
        {{{0, 0, 2}, {1, 2, 2}, {3, 2, 2}, {4, 0, 2}, {5, 1, 2}, {6, 0, 2}, {9, 9, 2}}, 45},
    };
    for (const Case& c : cases) {
        auto out = Spline::Smooth(c.nodes, 5);
        ASSERT_EQ(out.size(), c.count) << c.nodes.size() << " nodes";
        if (!c.nodes.empty()) ExpectNear(out.back(), c.nodes.back());
    }
}

TEST(SplineTest, BadNodesOrFactorGiveNoPoints) {
    const std::vector<std::vector<V>> bad = {
        {{0, 0, 0}, {NAN, 1, 0}, {2, 0, 0}},
        {{INFINITY, 0, 0}},
    };
    for (auto& nodes : bad) EXPECT_TRUE(Spline::Smooth(nodes, 5).empty());
    EXPECT_TRUE(Spline::Smooth({{0, 0, 0}, {1, 0, 0}}, 0).empty());
}

TEST(SplineTest, SamplesFollowTheCatmullRomThroughMirroredEnds) {
    // Evenly spaced nodes on a line: the curve is the line itself, sampled at t = i / M.
    auto line = Spline::Smooth({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 5);
    ASSERT_EQ(line.size(), 25u);
    for (size_t i = 0; i < line.size(); ++i) ExpectNear(line[i], V(2.f * (i + 1) / 25.f, 0, 0));

    // A bend: C = (-2,0) (0,0) (2,0) (2,2) (2,4); sample i = 5 lies in section 0 at u = 0.4.
    auto bend = Spline::Smooth({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, 5);
    ExpectNear(bend[4], V(0.896f, -0.096f, 0));

    // The curve passes through the inner nodes (4 nodes: M = 30, node j at sample 10 j).
    std::vector<V> nodes = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    auto out = Spline::Smooth(nodes, 5);
    ExpectNear(out[9], nodes[1]);
    ExpectNear(out[19], nodes[2]);
}

TEST(SplineTest, ClosedLoopWrapsSoTheJointHasNoKink) {
    std::vector<V> loop = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 3, 0}, {0, 0, 0}};
    auto c = Spline::ControlPoints(loop);
    ASSERT_EQ(c.size(), 7u);
    ExpectNear(c.front(), loop[3]);
    ExpectNear(c.back(), loop[1]);

    auto out = Spline::Smooth(loop, 5);
    ASSERT_EQ(out.size(), 35u);
    ExpectNear(out.back(), loop[0]);
    // Finely sampled, the curve leaves the joint in the direction it arrives from.
    auto fine = Spline::Smooth(loop, 400);
    V leaving = glm::normalize(fine.front() - loop[0]);
    V arriving = glm::normalize(loop[0] - fine[fine.size() - 2]);
    EXPECT_GT(glm::dot(leaving, arriving), 0.9999f);
    EXPECT_GT(glm::dot(leaving, glm::normalize(loop[1] - loop[3])), 0.999f);
}

TEST(SplineTest, InstanceMeasuresLengthAndSamplesByDistance) {
    Spline line({{1, 0, 0}, {5, 0, 0}});
    EXPECT_NEAR(line.length(), 4.f, 1e-4);
    ExpectNear(line.PointAt(0), V(1, 0, 0));
    ExpectNear(line.PointAt(0.25f), V(2, 0, 0), 1e-4f);
    ExpectNear(line.PointAt(1), V(5, 0, 0));
    ExpectNear(line.PointAt(1.1f), V(5.4f, 0, 0), 1e-3f);  // overshooting eases run past the end

    // Unevenly spaced points: equal fractions still give equal steps along the curve.
    Spline bend({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {5, 1, 0}});
    const int n = 200;
    const float mean = bend.length() / n;
    V last = bend.PointAt(0);
    for (int i = 1; i <= n; ++i) {
        V p = bend.PointAt(float(i) / n);
        EXPECT_NEAR(glm::length(p - last), mean, 0.03f * mean) << i;
        last = p;
    }
    ExpectNear(last, V(5, 1, 0));

    Spline single({{2, 3, 0}});
    EXPECT_EQ(single.length(), 0.f);
    ExpectNear(single.PointAt(0.5f), V(2, 3, 0));
    EXPECT_TRUE(Spline(std::vector<V>{}).empty());
}

TEST(SplineTest, PointsDoNotDependOnWhatWasAskedBefore) {
    // Uneven sections and a zero-length one, so the samples are unevenly spread.
    const std::vector<V> points{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 3, 0}, {6, 3, 0}, {6, 2, 0}};
    const Spline walked(points);
    // Forward in small steps, back, jumps both ways, the ends, past the ends and a NaN.
    std::vector<float> asks;
    for (int i = 0; i <= 300; ++i) asks.push_back(float(i) / 300);
    for (int i = 300; i >= 0; i -= 7) asks.push_back(float(i) / 300);
    for (float f :
         {0.9f, 0.1f, 0.5f, 0.5f, 0.50001f, 0.f, 1.f, 0.999999f, 1e-7f, -0.2f, 1.3f, 0.7f, NAN, 0.3f})
        asks.push_back(f);
    for (float f : asks) {
        const V got = walked.PointAt(f);
        const V fresh = Spline(points).PointAt(f);
        // Bit for bit: play must not change with the order of the questions.
        for (int c = 0; c < 3; ++c)
            if (std::isnan(fresh[c]))
                EXPECT_TRUE(std::isnan(got[c])) << f;
            else
                EXPECT_EQ(got[c], fresh[c]) << f;
    }
}

}  // namespace
}  // namespace lumo::test
