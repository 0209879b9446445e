// Cost of one frame with 300 objects moving by tweens: straight moves and curved paths.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"

namespace {

using namespace lumo;

constexpr int kObjects = 300;
constexpr float kStep = 1.f / 60.f;

// Fills the scene with one tween per object, so the tween count equals kObjects right after the
// call.
void Populate(Engine& engine, bool path) {
    for (int i = 0; i < kObjects; ++i) {
        GameObject* o = engine.scene().Create("o");
        // The product is a float before the division, so the rows spread evenly: i = 0 gives -9, i
        // = 150 gives 0, i = 299 gives 8.94.
        float y = -9.f + 18.f * i / kObjects;
        o->transform().localPosition = {-5, y, 0};
        TweenParams p;
        p.time = 2.f + (i % 7) * 0.1f;
        // A looping tween stays active however many iterations run; StepMoves relies on that when
        // it compares the active count with kObjects.
        p.loop = LoopType::pingPong;
        if (path)
            Tween::MoveAlongPath(o, {{-2, y + 1, 0}, {2, y - 1, 0}, {5, y, 0}}, p);
        else
            Tween::MoveTo(o, {5, y, 0}, p);
    }
}

void StepMoves(benchmark::State& state, bool path) {
    Engine engine;
    Populate(engine, path);
    for (auto _ : state) engine.Step(kStep);
    // Checked after the timed loop: with fewer tweens alive the later frames would be cheaper and
    // the average would mislead.
    if (engine.GetOrAddSystem<TweenManager>().ActiveCount() != kObjects) state.SkipWithError("tweens ended");
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_MoveTo300(benchmark::State& state) {
    StepMoves(state, false);
}
void BM_MoveAlongPath300(benchmark::State& state) {
    StepMoves(state, true);
}

// Starting a path move measures its curve: the price of 300 starts (a wave of bonus flights).
void BM_Start300Paths(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        Populate(engine, true);
        // The engine's own construction and destruction are inside the timed body too.
        benchmark::DoNotOptimize(engine.GetOrAddSystem<TweenManager>().ActiveCount());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_MoveTo300);
BENCHMARK(BM_MoveAlongPath300);
BENCHMARK(BM_Start300Paths);

}  // namespace

BENCHMARK_MAIN();
