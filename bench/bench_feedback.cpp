// The level's score feedback in the software renderer: every frame of a compliment at its largest
// (the top banner popping in, a bonus's sparks flying to the score with its "+N", a coin item's coins
// flying to the coin badge), beside a plain frame of the same level. Reports the mean and the worst
// frame; the pictures are painted when the level is built, so no frame paints.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "LevelInPlay.h"
#include "level/Compliment.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/OffscreenBackend.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "util/Random.h"

namespace {

constexpr float kStep = 1.f / 60.f;
// Long enough for the banner to come back to rest, the sparks and the coins to land.
constexpr int kFlightFrames = int(lumo::Compliment::SHOW_SECONDS / kStep) + 12;

// Level 1 in play for two seconds, drawn off-screen every frame.
class Level {
public:
    Level() { lumo::bench::OpenLevelInPlay(engine, 120); }
    // The top banner, an 8000 bonus from the middle of the field and a coin item's coins.
    void Compliment() {
        lumo::MainController* mc = lumo::MainController::instance.get();
        if (lumo::Compliment* banner = mc->compliment.get()) banner->DoTask(lumo::ComplimentType::Awesome);
        mc->GiveCompliment({1.f, 1.f, 0.f}, 8000);
        lumo::MonoUtils::instance->SendCoins({-2.f, 3.f, 0.f});
    }

    lumo::Engine engine;
};

void Measure(benchmark::State& state, bool withCompliment) {
    Level level;
    double worst = 0, worstLater = 0;  // over every frame, and after the first flight
    int frame = 0;
    for (auto _ : state) {
        if (frame % kFlightFrames == 0 && withCompliment) level.Compliment();
        const auto start = std::chrono::steady_clock::now();
        level.engine.Step(kStep);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
        if (frame >= kFlightFrames) worstLater = std::max(worstLater, took.count());
        ++frame;
    }
    state.counters["worst_ms"] = worst;
    // The first flight's frames also upload its pictures to the renderer and lay out its text.
    state.counters["worst_later_ms"] = worstLater;
}

void BM_ComplimentFlightFrame(benchmark::State& state) {
    Measure(state, true);
}
BENCHMARK(BM_ComplimentFlightFrame)->Unit(benchmark::kMillisecond);

void BM_PlainLevelFrame(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(BM_PlainLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
