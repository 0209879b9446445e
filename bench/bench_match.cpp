// The match test (SphereController::OnListSpheresChanged) on a 300-ball chain on a 600-point spiral:
// a test that finds no run (what most joins cost), and one that explodes a run of three in the middle
// of the chain (the chain is mended between iterations, outside the timing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "SpiralTrack.h"
#include "chain/GameState.h"
#include "chain/Paths.h"
#include "chain/Pusher.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "level/LevelContext.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "level/ScoreNumber.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

using namespace lumo;
using Type = Sphere::Type;

constexpr int kPoints = 600;
constexpr int kBalls = 300;

// Colours in pairs (1 1 2 2 3 3 ...), so no run of three stands anywhere; the wave's pusher last.
Type ColourAt(int i) {
    return Type((i / 2) % 5);
}

struct Level {
    Engine engine;
    SphereController* chain = nullptr;

    std::vector<std::string> log;  // the track object's note that it has no node lists

    Level() {
        Log::Capture(&log);
        Scene& scene = engine.scene();
        // The level context first, as in the level scene: the chain's listeners hear it.
        scene.Create("context")->AddComponent<LevelContext>();
        GameState::Init();
        scene.Create("registry")->AddComponent<MonoUtils>();
        scene.Create("main")->AddComponent<MainController>()->enabled = false;
        scene.Create("score")->AddComponent<ScoreNumber>();
        // The track is given as ready points, so the track object has no node lists to build from:
        // keep its complaint about that out of the figures.
        Log::SetQuiet(true);
        scene.Create("paths")->AddComponent<Paths>()->waypoints[0] = bench::SpiralTrack(kPoints);
        Log::SetQuiet(false);
        chain = scene.Create("chain")->AddComponent<SphereController>();
        chain->enabled = false;
        const auto& points = chain->waypoints();
        Sphere* previous = nullptr;
        for (int i = 0; i <= kBalls; ++i) {
            GameObject* o = scene.Create("ball", chain->gameObject());
            Sphere* b = i == kBalls ? o->AddComponent<Pusher>() : o->AddComponent<Sphere>();
            if (i < kBalls) b->type = ColourAt(i);
            b->controller = chain;
            if (!previous) {
                b->pathIndex = kPoints - 40;
                b->transform().SetPosition(points[size_t(b->pathIndex)]);
            } else {
                b->SetLeader(previous);
                int index = previous->pathIndex;
                if (auto p = b->GetPosition(previous, -1, Sphere::SPACING, index)) {
                    b->pathIndex = index;
                    b->transform().SetPosition(*p);
                }
            }
            chain->Insert(b, int(chain->spheres.size()));
            if (b->type == Type::Pusher) chain->listPushers.push_back(b);
            previous = b;
        }
        engine.Step(1.f / 60.f);
    }
    ~Level() { Log::Capture(nullptr); }

    // A run of three at `at`: the pair there and one more ball of its colour between them.
    Sphere* MakeRun(int at) {
        Sphere* front = chain->spheres[size_t(at)].get();
        Sphere* back = front->follower();
        GameObject* o = engine.scene().Create("ball", chain->gameObject());
        Sphere* b = o->AddComponent<Sphere>();
        b->type = front->type;
        b->controller = chain;
        b->pathIndex = front->pathIndex;
        b->transform().SetPosition(front->transform().position());
        chain->Insert(b, at + 1);
        b->InsertBetween(front, back);
        return b;
    }
};

void BM_MatchTest_NoRun(benchmark::State& state) {
    Level level;
    Sphere* ball = level.chain->spheres[kBalls / 2].get();
    for (auto _ : state) {
        level.chain->OnListSpheresChanged(ball, 3);
        level.chain->matchRequests.clear();
    }
    if (level.chain->spheres.size() != size_t(kBalls + 1)) state.SkipWithError("balls were lost");
    state.counters["balls"] = double(level.chain->spheres.size());
}

void BM_MatchTest_RunOfThree(benchmark::State& state) {
    Level level;
    const int at = kBalls / 2;  // the first of a pair
    for (auto _ : state) {
        Sphere* ball = level.MakeRun(at);
        // Timed by hand: pausing the benchmark's own clock costs more than the test itself.
        const auto start = std::chrono::steady_clock::now();
        level.chain->OnListSpheresChanged(ball, 3);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());

        if (level.chain->spheres.size() != size_t(kBalls + 1 - 2)) {
            state.SkipWithError("the run did not explode");
            break;
        }
        // Two fresh balls of the burst pair's colour put the chain back as it was.
        level.chain->matchRequests.clear();
        GameState::Init();
        Sphere* front = level.chain->spheres[size_t(at - 1)].get();
        for (int k = 0; k < 2; ++k) {
            GameObject* o = level.engine.scene().Create("ball", level.chain->gameObject());
            Sphere* b = o->AddComponent<Sphere>();
            b->type = ColourAt(at);
            b->controller = level.chain;
            b->pathIndex = front->pathIndex;
            b->transform().SetPosition(front->transform().position());
            level.chain->Insert(b, at + k);
            b->InsertBetween(level.chain->spheres[size_t(at + k - 1)].get(),
                             level.chain->spheres[size_t(at + k + 1)].get());
        }
        level.engine.Step(0.5f);  // the burst balls fade out and are freed
    }
    state.counters["balls"] = double(level.chain->spheres.size());
}

BENCHMARK(BM_MatchTest_NoRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchTest_RunOfThree)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
