// A whole level of the game played headless with no shooter and no rendering: the real level scene
// from its record, stepped at 1/60 s until the level ends (every ball rolls into the hole). Reports
// frames per second and game seconds per second (the multiple of real time).
#include <benchmark/benchmark.h>

#include <memory>

#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "util/Random.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kMaxFrames = 60 * 900;

void BM_HeadlessLevel(benchmark::State& state) {
    lumo::Log::SetQuiet(true);
    lumo::PreferenceStore::Install(std::make_unique<lumo::MemoryPreferenceStore>());
    const int level = int(state.range(0));
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lumo::Random::Seed(7);
        lumo::LevelController::SetCurrentLevel(level);
        auto engine = std::make_unique<lumo::Engine>();
        engine->RegisterScene(lumo::SceneNames::LEVEL, [](lumo::Scene& s) { lumo::LevelScene::Build(s); });
        engine->LoadSceneNow(lumo::SceneNames::LEVEL);
        state.ResumeTiming();
        int n = 0;
        for (; n < kMaxFrames; ++n) {
            engine->Step(kStep);
            lumo::MainController* mc = lumo::MainController::instance.get();
            if (!mc || mc->status == lumo::MainController::Status::Completed) break;
        }
        frames += n;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["x_realtime"] = benchmark::Counter(double(frames) * kStep, benchmark::Counter::kIsRate);
    state.counters["frames/level"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}

}  // namespace

// Level 1: one spiral track; level 4: two interleaved tracks.
BENCHMARK(BM_HeadlessLevel)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
