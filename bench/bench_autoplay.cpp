// A whole level played headless by the autoplayer: the real level scene from its record, stepped at
// 1/60 s with the autoplayer aiming and firing through the input, until the level ends. Reports frames
// per second and game seconds per second (the multiple of real time), and the shots of a level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "level/AutoPlayer.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "progress/CPlayerPrefs.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "util/Random.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kMaxFrames = 60 * 600;

void BM_AutoplayLevel(benchmark::State& state) {
    lumo::Log::SetQuiet(true);
    const int level = int(state.range(0));
    int64_t frames = 0, shots = 0, plans = 0, rechecks = 0, flights = 0, tests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every run starts from the same stored progress (booster stock, the ultimate's charge).
        lumo::PreferenceStore::Install(std::make_unique<lumo::MemoryPreferenceStore>());
        lumo::CPlayerPrefs::ResetSwitches();
        lumo::MainController::a = 0;
        lumo::Random::Seed(3);
        lumo::LevelController::SetCurrentLevel(level);
        auto engine = std::make_unique<lumo::Engine>();
        engine->RegisterScene(lumo::SceneNames::LEVEL, [](lumo::Scene& s) { lumo::LevelScene::Build(s); });
        engine->LoadSceneNow(lumo::SceneNames::LEVEL);
        lumo::AutoPlayer& player = engine->GetOrAddSystem<lumo::AutoPlayer>();
        state.ResumeTiming();
        int n = 0;
        for (; n < kMaxFrames; ++n) {
            engine->Step(kStep);
            lumo::MainController* mc = lumo::MainController::instance.get();
            if (!mc || mc->status == lumo::MainController::Status::Completed) break;
        }
        frames += n;
        shots += player.shots();
        plans += player.plans();
        rechecks += player.rechecks();
        flights += player.planner().flights();
        tests += player.planner().ballTests();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["x_realtime"] = benchmark::Counter(double(frames) * kStep, benchmark::Counter::kIsRate);
    state.counters["shots/level"] = benchmark::Counter(double(shots), benchmark::Counter::kAvgIterations);
    const double perShot = double(std::max<int64_t>(shots, 1));
    state.counters["plans/shot"] = double(plans) / perShot;
    state.counters["rechecks/shot"] = double(rechecks) / perShot;
    state.counters["flights/shot"] = double(flights) / perShot;
    state.counters["tests/flight"] = double(tests) / double(std::max<int64_t>(flights, 1));
}

}  // namespace

// Level 1: one spiral track; 3: covered balls; 4: two tracks; 5: the bar cannon; 8: the longest chains.
BENCHMARK(BM_AutoplayLevel)->Arg(1)->Arg(3)->Arg(4)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
