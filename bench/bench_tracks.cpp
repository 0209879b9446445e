// Track queries as the chain step makes them: every ball asks for the place 0.52 behind (and ahead
// of) itself, walking from its own segment.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "chain/Paths.h"
#include "chain/SphereController.h"

namespace {

using lumo::SphereController;

struct Ball {
    glm::vec3 position;
    int segment;
};

// A serpentine of 118 nodes over the portrait field: (118 + 2) x 5 = 600 points once smoothed.
std::vector<glm::vec3> Track() {
    std::vector<glm::vec3> nodes;
    for (int i = 0; i < 118; ++i) {
        float t = float(i) / 117.f;
        nodes.push_back({4.5f * std::sin(t * 6.f * 3.14159265f), 8.5f - 17.f * t, 0.f});
    }
    return lumo::Paths::BuildTrack(nodes, "bench");
}

// Balls 0.52 apart from the entry, as many as fit.
std::vector<Ball> Spread(const std::vector<glm::vec3>& points) {
    std::vector<Ball> balls;
    Ball b{points[0], 0};
    int seg = 0;
    while (auto next = SphereController::GetPosition(points, b.position, b.segment, 1, 0.52f, seg)) {
        b = {*next, seg};
        balls.push_back(b);
    }
    return balls;
}

void BM_GetPosition(benchmark::State& state, int side) {
    const auto points = Track();
    const auto balls = Spread(points);
    for (auto _ : state) {
        int found = 0;
        for (const Ball& b : balls) {
            int seg = 0;
            auto p = SphereController::GetPosition(points, b.position, b.segment, side, 0.52f, seg);
            found += p.has_value();
            benchmark::DoNotOptimize(p);
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["points"] = double(points.size());
    state.counters["balls"] = double(balls.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(balls.size()));
}

void BM_GetPositionBackward(benchmark::State& state) {
    BM_GetPosition(state, -1);
}
void BM_GetPositionForward(benchmark::State& state) {
    BM_GetPosition(state, 1);
}

BENCHMARK(BM_GetPositionBackward);
BENCHMARK(BM_GetPositionForward);

}  // namespace

BENCHMARK_MAIN();
