/*
 * These tests build tracks from node lists and check the smoothed points, then walk along tracks
 * by distance and move objects between markers. The smoothing tests go through MakeTracks and read
 * the waypoints of the Paths it returns. The later ones use the fixture's own chain and paths,
 * often replacing track 0 with a list whose distances are easy to work out by hand. Refused input
 * is part of the contract: a walk that fails returns an empty optional and leaves its segment
 * output alone, which the tests detect with marker values such as -7 and -99.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "chain/ChainFixture.h"
#include "chain/MoveOnPath.h"
#include "chain/Paths.h"
#include "chain/SphereController.h"
#include "platform/Log.h"
#include "platform/PathNodes.h"
#include "platform/Tween.h"

namespace lumo::test {
namespace {

class TrackTest : public ChainTest {
protected:
    // Track i comes from nodeLists[i]. The PathNodes go on first because callers read the
    // waypoints as soon as this returns, so Paths must find its nodes when it is added.
    Paths* MakeTracks(const std::vector<std::vector<glm::vec3>>& nodeLists) {
        GameObject* o = scene().Create("tracks");
        for (const auto& nodes : nodeLists) o->AddComponent<PathNodes>("t", nodes);
        return o->AddComponent<Paths>();
    }
};

// Runs from b at u = 0 to c at u = 1; a and d only bend the curve between them. At u = 0 just the
// 2b term is left, and half of it is b.
glm::vec3 CatmullRom(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float u) {
    return 0.5f * ((-a + 3.f * b - 3.f * c + d) * (u * u * u) + (2.f * a - 5.f * b + 4.f * c - d) * (u * u) +
                   (-a + c) * u + 2.f * b);
}

TEST_F(TrackTest, TracksAreSmoothedNodeListsInComponentOrder) {
    const std::vector<glm::vec3> two = {{0, 0, 0}, {4, 0, 0}};
    const std::vector<glm::vec3> seven = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0},
                                          {4, 0, 0}, {5, 1, 0}, {6, 0, 0}};
    Paths* p = MakeTracks({seven, two});
    EXPECT_EQ(Paths::instance.get(), p);
    struct Case {
        int track;
        size_t nodes;
    };
    for (Case k : {Case{0, seven.size()}, Case{1, two.size()}}) {
        const auto& w = p->waypoints[k.track];
        // Five samples per node, plus ten for the whole track: 7 nodes give 45 points and 2 nodes
        // give 20.
        ASSERT_EQ(w.size(), (k.nodes + 2) * 5) << k.track;
        const auto& nodes = k.track == 0 ? seven : two;
        EXPECT_LT(glm::distance(w.back(), nodes.back()), 1e-5f);
        EXPECT_GT(w.front().x, nodes.front().x);  // the first sample lies just past the entry node
        EXPECT_LT(w.front().x, nodes[1].x);
    }

    // One node is a track of one point.
    Paths* single = MakeTracks({{{1, 2, 3}}});
    ASSERT_EQ(single->waypoints[0].size(), 1u);
    EXPECT_EQ(single->waypoints[0][0], glm::vec3(1, 2, 3));
    // The slot for the second track exists even though only one node list was given; it is simply
    // empty.
    EXPECT_TRUE(single->waypoints[1].empty());
    // The newer component takes over as the instance from the one checked above.
    EXPECT_EQ(Paths::instance.get(), single);
}

TEST_F(TrackTest, AClosedLoopWrapsItsEndsOverTheJoint) {
    const std::vector<glm::vec3> loop = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}};
    const auto& w = MakeTracks({loop})->waypoints[0];
    // The last node repeats the first, so 5 nodes make 4 sections. The node before the joint is
    // therefore loop[3], at k - 2, as k - 1 would be the joint itself.
    const int k = int(loop.size());
    ASSERT_EQ(w.size(), size_t((k + 2) * 5));
    // First sample: t = 1 / M in section 0, whose control points are C[k-2], N0, N1, N2.
    const float m = float(k - 1), t = 1.f / float((k + 2) * 5);
    // With k = 5, t is 1/35 and m is 4, so the sample lies at u = 4/35, about 0.114, into section
    // 0.
    const glm::vec3 expected = CatmullRom(loop[k - 2], loop[0], loop[1], loop[2], t * m);
    EXPECT_LT(glm::distance(w.front(), expected), 1e-5f);
    // The open-ended rule would mirror N1 instead; the loop must not.
    const glm::vec3 open = CatmullRom(2.f * loop[0] - loop[1], loop[0], loop[1], loop[2], t * m);
    // The two rules differ only in the first control point, (0, 2, 0) against (-2, 0, 0). At this
    // u that moves the sample by about 0.13, far above the threshold.
    EXPECT_GT(glm::distance(w.front(), open), 1e-3f);
    // The curve goes on through the joint (mirrored ends would meet it at a right angle here).
    const glm::vec3 in = glm::normalize(w[w.size() - 1] - w[w.size() - 2]);
    const glm::vec3 out = glm::normalize(w[1] - w[0]);
    // A dot product of 0.7 allows a turn of about 45 degrees between the last chord and the first.
    EXPECT_GT(glm::dot(in, out), 0.7f);
}

TEST_F(TrackTest, TracksThatCannotBeMadeAreRefusedWithAReason) {
    std::vector<std::string> lines;
    Log::Capture(&lines);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A single NaN coordinate refuses the whole track, not just its node. Each refused track logs
    // one line, in track order.
    Paths* p = MakeTracks({{}, {{0, 0, 0}, {nan, 1, 0}}});
    // The capture ends before the assertions, since a failing ASSERT returns at once and would
    // leave the log writing to a local vector.
    Log::Capture(nullptr);
    EXPECT_TRUE(p->waypoints[0].empty());
    EXPECT_TRUE(p->waypoints[1].empty());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no nodes"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("not a finite number"), std::string::npos) << lines[1];

    lines.clear();
    Log::Capture(&lines);
    // With no PathNodes at all there is one line for the component, not one per slot.
    Paths* none = scene().Create("bare")->AddComponent<Paths>();
    Log::Capture(nullptr);
    EXPECT_TRUE(none->waypoints[0].empty());
    EXPECT_EQ(lines.size(), 1u);

    // A chain on a missing track answers every query with absent.
    chain->index = 1;
    int seg = -7;
    EXPECT_FALSE(chain->GetPosition({0, 0, 0}, 0, 1, 0.1f, seg));
    EXPECT_FALSE(chain->GetPosition({0, 0, 0}, 0, -1, 0.f, seg));
    EXPECT_EQ(seg, -7);
}

TEST_F(TrackTest, PositionsAlongTheTrackWalkFromTheMarkersSegment) {
    const auto straight = Line(6);  // x = 0 .. 5
    const std::vector<glm::vec3> bend = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}};
    struct Case {
        const char* name;
        const std::vector<glm::vec3>* points;
        glm::vec3 marker;
        int segment;
        int side;
        float distance;
        std::optional<glm::vec3> expected;
        int expectedSegment;
    };
    // For the bend going back, the marker is 0.5 above the corner, so 0.3 of the 0.8 remains and
    // ends at x = 0.7 in segment 0. Landing exactly on a point keeps the segment being walked: 4.5
    // plus 0.5 reports segment 4, not 5. In rows without an expected position the last number is
    // not checked.
    const Case cases[] = {
        {"back within the segment", &straight, {2.5f, 0, 0}, 2, -1, 0.3f, glm::vec3(2.2f, 0, 0), 2},
        {"back across a point", &straight, {2.5f, 0, 0}, 2, -1, 0.52f, glm::vec3(1.98f, 0, 0), 1},
        {"back to the entry exactly", &straight, {0.5f, 0, 0}, 0, -1, 0.5f, glm::vec3(0, 0, 0), 0},
        {"back before the entry", &straight, {0.4f, 0, 0}, 0, -1, 0.52f, std::nullopt, 0},
        {"back round a bend", &bend, {1, 0.5f, 0}, 1, -1, 0.8f, glm::vec3(0.7f, 0, 0), 0},
        {"ahead within the segment", &straight, {2.2f, 0, 0}, 2, 1, 0.5f, glm::vec3(2.7f, 0, 0), 2},
        {"ahead across a point", &straight, {2.5f, 0, 0}, 2, 1, 0.52f, glm::vec3(3.02f, 0, 0), 3},
        {"ahead to the hole exactly", &straight, {4.5f, 0, 0}, 4, 1, 0.5f, glm::vec3(5, 0, 0), 4},
        {"ahead past the hole", &straight, {4.8f, 0, 0}, 4, 1, 0.52f, std::nullopt, 0},
        {"ahead round a bend", &bend, {0.5f, 0, 0}, 0, 1, 1.f, glm::vec3(1, 0.5f, 0), 1},
        {"any side but -1 is ahead", &straight, {1, 0, 0}, 1, 0, 0.25f, glm::vec3(1.25f, 0, 0), 1},
        {"negative segment", &straight, {0, 0, 0}, -1, 1, 0.1f, std::nullopt, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        int seg = -99;
        auto got = SphereController::GetPosition(*k.points, k.marker, k.segment, k.side, k.distance, seg);
        // Must stop the test on a mismatch, because both optionals are dereferenced below.
        ASSERT_EQ(got.has_value(), k.expected.has_value());
        if (!got) {
            EXPECT_EQ(seg, -99);
            continue;
        }
        EXPECT_LT(glm::distance(*got, *k.expected), 1e-5f);
        EXPECT_EQ(seg, k.expectedSegment);
    }
    // No track, or a track of one point: nowhere to go.
    int seg = 0;
    for (const auto& pts : {std::vector<glm::vec3>{}, std::vector<glm::vec3>{{0, 0, 0}}})
        for (int side : {-1, 1})
            EXPECT_FALSE(SphereController::GetPosition(pts, {0, 0, 0}, 0, side, 0.f, seg));
}

TEST_F(TrackTest, WhetherEnoughTrackIsLeftAgreesWithTheDistanceToTheHole) {
    // Uneven segments, one of them of no length, so the sums do not come out round.
    paths->waypoints[0] = std::vector<glm::vec3>{{0, 0, 0},    {0.3f, 0, 0}, {0.3f, 0.7f, 0}, {0.3f, 0.7f, 0},
                                                 {1.9f, 1, 0}, {2.2f, 3, 0}, {4.05f, 3.1f, 0}};
    Sphere* ball = Ball(0.f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Seven points make segments 0 to 5, so -1, 6 and 7 lie outside the track. Only the index
    // changes; the ball is not moved along with it.
    for (int index = -1; index <= 7; ++index) {
        ball->pathIndex = index;
        const float left = ball->GetDistanceToEnd();
        // Either side of the exact distance left, the ends of the scale and what makes no sense.
        for (float d : {left, std::nextafter(left, 0.f), std::nextafter(left, 10.f), 0.f, -1.f, 0.31f, 2.5f,
                        100.f, nan}) {
            // The neighbouring floats make this an exact comparison: summing the lengths in
            // another order could round differently and flip the answer. For NaN the right side is
            // false, so the ball must answer false as well.
            EXPECT_EQ(ball->HasAtLeastToGo(d), left >= d) << "segment " << index << ", distance " << d;
        }
    }
}

TEST_F(TrackTest, BallQueriesUseTheirChainsTrack) {
    Sphere* front = Ball(3.25f);
    Sphere* back = Ball(1.5f);
    Sphere* near = Ball(1.9f, {}, false);
    int seg = 0;
    auto behind = front->GetPosition(front, -1, 0.52f, seg);
    ASSERT_TRUE(behind);
    EXPECT_LT(glm::distance(*behind, glm::vec3(2.73f, 0, 0)), 1e-5f);
    EXPECT_EQ(seg, 2);

    EXPECT_NEAR(Sphere::GetDistance(back, near), 0.4f, 1e-5f);     // one segment
    EXPECT_NEAR(Sphere::GetDistance(back, front), 1.75f, 1e-5f);   // across two points
    EXPECT_NEAR(Sphere::GetDistance(front, back), -0.25f, 1e-5f);  // behind: minus the marker's own offset
    EXPECT_NEAR(front->DistanceToIndex(), 0.25f, 1e-6f);
    // Counted from the start of the ball's segment, not from its marker: 3 to 5 is 2 here, and 1
    // to 5 is 4 for the ball at 1.5.
    EXPECT_NEAR(front->GetDistanceToEnd(), 2.f, 1e-6f);
    EXPECT_NEAR(back->GetDistanceToEnd(), 4.f, 1e-6f);
    // The last ball is the one at 1.5, measured from the entry, although another was made after
    // it.
    EXPECT_NEAR(chain->DistanceToLast(), 1.5f, 1e-6f);

    front->_direction = 1;
    EXPECT_EQ(front->destination(), glm::vec3(4, 0, 0));
    front->_direction = -1;
    EXPECT_EQ(front->destination(), glm::vec3(3, 0, 0));

    chain->spheres.clear();
    // Infinity makes an empty chain pass every test for a last ball farther away than some finite
    // distance.
    EXPECT_EQ(chain->DistanceToLast(), std::numeric_limits<float>::infinity());

    // Init puts a ball at the entry of its chain's track.
    Sphere* fresh = Ball(4, {}, false);
    // The ball starts at 4, so finding it at the entry afterwards is the work of Init.
    fresh->Init(chain);
    EXPECT_EQ(fresh->transform().position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(fresh->controller.get(), chain);
}

TEST_F(TrackTest, AMoverVisitsItsPointsByLoopType) {
    struct Case {
        LoopType loop;
        std::vector<int> visits;  // indices reached in order, over 7 legs at most
    };
    const Case cases[] = {
        {LoopType::none, {1, 2}},
        {LoopType::loop, {1, 2, 0, 1, 2, 0, 1}},
        {LoopType::pingPong, {1, 2, 1, 0, 1, 2, 1}},
    };
    const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.loop));
        GameObject* o = scene().Create("mover");
        auto* m = o->AddComponent<MoveOnPath>();
        for (const auto& p : points) {
            GameObject* marker = scene().Create("marker");
            marker->transform().localPosition = p;
            m->paths.push_back(marker);
        }
        m->tweenArgs.speed = 10.f;  // 0.1 s per leg
        m->tweenArgs.loopType = k.loop;
        std::vector<int> visits;
        // Cyclic movers are watched for their first legs; the one without a loop to its end and beyond.
        const bool cyclic = k.loop != LoopType::none;
        // The frame limit ends the loop even if a mover never arrives. The mover without a loop
        // runs through all 200 frames, so a visit after its end would show up.
        for (int f = 0; f < 200 && !(cyclic && visits.size() == k.visits.size()); ++f) {
            Frames(1);
            // A point counts when the mover stands on it at the end of a frame. Resting there for
            // several frames counts once, and the starting point is not recorded until another has
            // been reached.
            for (size_t i = 0; i < points.size(); ++i)
                if (glm::distance(o->transform().position(), points[i]) < 1e-5f &&
                    (visits.empty() ? i != 0 : visits.back() != int(i)))
                    visits.push_back(int(i));
        }
        EXPECT_EQ(visits, k.visits);
        if (k.loop == LoopType::none) {
            EXPECT_EQ(m->currentIndex, 2);
            EXPECT_FALSE(Tween::IsTweening(o));
            EXPECT_EQ(o->transform().position(), points[2]);
        }
        scene().Destroy(o);
    }
}

// A track's segment lengths are those of its points, whatever list is set, and the chain walks with
// them to exactly the places the points alone give.
TEST_F(TrackTest, SegmentLengthsFollowThePointsSet) {
    const std::vector<std::vector<glm::vec3>> lists = {
        {},
        {{1, 2, 3}},
        {{0, 0, 0}, {3, 4, 0}},
        {{0, 0, 0}, {0.3f, 0, 0}, {0.3f, 0.4f, 0}, {0.3f, 3, 0}, {-1.7f, 3.1f, 0}},
    };
    for (const auto& points : lists) {
        SCOPED_TRACE(points.size());
        // Assigning a plain point list must also refresh the length table, or lengths from the
        // previous round would remain.
        paths->waypoints[0] = points;
        const Track& t = paths->waypoints[0];
        // The empty list needs its own case, as size() - 1 would wrap round to a huge unsigned
        // number.
        ASSERT_EQ(t.lengths().size(), points.empty() ? 0u : points.size() - 1);
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            EXPECT_EQ(t.lengths()[i], glm::distance(points[i], points[i + 1]));
            EXPECT_EQ(chain->SegmentLength(int(i)), t.lengths()[i]);
        }
        for (int side : {-1, 1})
            for (int from = 0; from + 1 < int(points.size()); ++from) {
                // A quarter of the way in, the room differs by side: on the segment of length 5
                // there is 1.25 behind and 3.75 ahead. Short first segments make some backward
                // walks fail, so absent results are compared too.
                const glm::vec3 marker = glm::mix(points[size_t(from)], points[size_t(from) + 1], 0.25f);
                int a = -1, b = -1;
                auto withTable = chain->GetPosition(marker, from, side, 0.8f, a);
                auto plain = SphereController::GetPosition(points, marker, from, side, 0.8f, b);
                ASSERT_EQ(withTable.has_value(), plain.has_value());
                if (plain) {
                    // Exact equality, with no tolerance: the stored lengths may not change even
                    // the last bit of a position.
                    EXPECT_EQ(*withTable, *plain);
                    EXPECT_EQ(a, b);
                }
            }
    }
}

}  // namespace
}  // namespace lumo::test
