// One chain step (every ball's MyUpdate in list order, then the late list) with 300 balls on a
// 600-point spiral track, as one segment and as ten.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SpiralTrack.h"
#include "chain/GameState.h"
#include "chain/Paths.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "level/LevelContext.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {

using namespace lumo;

constexpr int kPoints = 600;
constexpr int kBalls = 300;

struct Level {
    Engine engine;
    SphereController* chain = nullptr;
    std::vector<Sphere*> heads;

    explicit Level(int segments) {
        Scene& scene = engine.scene();
        // The level context first, as in the level scene: the chain's listeners hear it.
        scene.Create("context")->AddComponent<LevelContext>();
        GameState::Init();
        scene.Create("registry")->AddComponent<MonoUtils>();
        scene.Create("main")->AddComponent<MainController>()->enabled = false;
        // The track is given as ready points, so the track object has no node lists to build from:
        // keep its complaint about that out of the figures.
        Log::SetQuiet(true);
        scene.Create("paths")->AddComponent<Paths>()->waypoints[0] = bench::SpiralTrack(kPoints);
        Log::SetQuiet(false);
        chain = scene.Create("chain")->AddComponent<SphereController>();
        chain->enabled = false;  // stepped by hand
        chain->defaultSpeed = 0.5f;
        const auto& points = chain->waypoints();
        // The front ball half way along; the segments one ball apart.
        const int front = kPoints / 2 + 60;
        Sphere* previous = nullptr;
        for (int i = 0; i < kBalls; ++i) {
            Sphere* b = scene.Create("ball", chain->gameObject())->AddComponent<Sphere>();
            b->controller = chain;
            b->speed = 0.5f;
            if (i % (kBalls / segments) == 0) {
                // A new segment starts two points behind the previous tail.
                const int at = previous ? std::max(0, previous->pathIndex - 2) : front;
                b->pathIndex = at;
                b->transform().SetPosition(points[at]);
                heads.push_back(b);
            } else {
                b->SetLeader(previous);
                int index = previous->pathIndex;
                if (auto p = b->GetPosition(previous, -1, Sphere::SPACING, index)) {
                    b->pathIndex = index;
                    b->transform().SetPosition(*p);
                }
            }
            chain->spheres.push_back(b);
            previous = b;
        }
        engine.Step(1.f / 60.f);  // the balls' own start-up
        for (Sphere* h : heads) h->SetSpeedAtOnce(0.5f);
        chain->Update();
    }
};

void RunChainStep(benchmark::State& state, int segments) {
    Level level(segments);
    int steps = 0;
    for (auto _ : state) {
        level.chain->Update();
        // Back and forth, so that the chain stays on the track however long the run.
        if (++steps % 2000 == 0)
            for (Sphere* h : level.heads) h->SetDirection(-h->direction());
    }
    if (level.chain->spheres.size() != size_t(kBalls)) state.SkipWithError("balls were lost");
    state.counters["balls"] = double(level.chain->spheres.size());
}

void BM_ChainStep_OneSegment(benchmark::State& state) {
    RunChainStep(state, 1);
}
void BM_ChainStep_TenSegments(benchmark::State& state) {
    RunChainStep(state, 10);
}

BENCHMARK(BM_ChainStep_OneSegment)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChainStep_TenSegments)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
