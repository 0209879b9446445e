// A whole level of the game played headless with no shooter and no rendering: the real level scene
// from its record, stepped at 1/60 s until the level ends (every ball rolls into the hole). Reports
// frames per second and game seconds per second (the multiple of real time). Then the peak memory of
// the game's own headless autoplay of the busiest level, whole process, as --stats reports it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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

// The game binary sits next to this program in the build folder.
std::string LumoPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("./lumo") : (self.parent_path() / "lumo").string();
}

void BM_HeadlessAutoplayPeakMemory(benchmark::State& state) {
    const std::string lumo = LumoPath();
    if (!std::filesystem::exists(lumo)) {
        state.SkipWithError("lumo is not built");
        return;
    }
    const std::string command = "SDL_AUDIODRIVER=dummy '" + lumo +
                                "' --headless --autoplay --level 8 --seed 1 --stats 2>&1 >/dev/null";
    double peak = 0;
    for (auto _ : state) {
        FILE* p = popen(command.c_str(), "r");
        char line[256];
        double seen = 0;
        while (p && std::fgets(line, sizeof line, p))
            if (std::string(line).rfind("  peak memory", 0) == 0) seen = std::strtod(line + 16, nullptr);
        if (!p || pclose(p) != 0 || seen <= 0) {
            state.SkipWithError("no peak memory reported");
            return;
        }
        peak = std::max(peak, seen);
    }
    state.counters["peak_MB"] = peak;
}

}  // namespace

// Level 1: one spiral track; level 4: two interleaved tracks.
BENCHMARK(BM_HeadlessLevel)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessAutoplayPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
