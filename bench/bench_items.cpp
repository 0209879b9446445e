// Field items in the software renderer: the frame in which an exploding run leaves an item (the
// spawn decision, the copy of its template, its first drawing), and a frame of play with five items
// pulsing on the field. Both report the slowest frame seen as well as the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "LevelInPlay.h"
#include "chain/SphereController.h"
#include "level/Item.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/OffscreenBackend.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "platform/Scene.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "util/Random.h"

namespace {

constexpr float kStep = 1.f / 60.f;

// Level 1 in play for eight seconds, drawn off-screen every frame, with a record that lets every run
// of four leave an item at once.
class Level {
public:
    Level() {
        lumo::bench::OpenLevelInPlay(engine, 60 * 8);
        lumo::MainController& mc = *lumo::MainController::instance;
        auto record = std::make_shared<lumo::Attacks>(*mc.attacks);
        record->itemConfig.randomCoef = 100;
        record->itemConfig.gapTime = 0;
        record->itemConfig.maxItems = 1 << 30;
        mc.attacks = record;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
    // Four balls of the chain, as an exploding run would hand them over: the k-th run from the
    // front whose middle lies in view.
    std::vector<lumo::Sphere*> Run(int k) {
        lumo::SphereController* c = lumo::MainController::instance->sphereControllers[0].get();
        for (size_t i = 0; i + 4 <= c->spheres.size(); i += 4) {
            std::vector<lumo::Sphere*> run;
            for (size_t j = i; j < i + 4; ++j) run.push_back(c->spheres[j].get());
            if (lumo::MainController::InItemView(run[2]->transform().position()) && k-- == 0) return run;
        }
        return {};
    }
    void ClearItems() {
        for (lumo::Item* i : engine.scene().FindObjectsOfType<lumo::Item>())
            engine.scene().Destroy(i->gameObject());
    }

    lumo::Engine engine;
};

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_ItemSpawnFrame(benchmark::State& state) {
    Level level;
    double worst = 0;
    int made = 0;
    for (auto _ : state) {
        const std::vector<lumo::Sphere*> run = level.Run(0);
        const auto t0 = std::chrono::steady_clock::now();
        lumo::MainController::instance->SpawnRandomItem(run);
        level.Frames(1);
        worst = std::max(worst, Ms(std::chrono::steady_clock::now() - t0));
        state.PauseTiming();
        made += int(level.engine.scene().FindObjectsOfType<lumo::Item>().size());
        level.ClearItems();
        level.Frames(2);
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst;
    state.counters["items/spawn"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ItemSpawnFrame)->Unit(benchmark::kMillisecond);

void BM_FrameWithFiveItems(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 5; ++i) lumo::MainController::instance->SpawnRandomItem(level.Run(i));
    level.Frames(1);
    double worst = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        level.Frames(1);
        worst = std::max(worst, Ms(std::chrono::steady_clock::now() - t0));
    }
    state.counters["worst_ms"] = worst;
    state.counters["items"] = double(level.engine.scene().FindObjectsOfType<lumo::Item>().size());
}
BENCHMARK(BM_FrameWithFiveItems)->Unit(benchmark::kMillisecond)->Iterations(300);

// A frame of play with nothing appearing, for comparison.
void BM_LevelFrame(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.Frames(1);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
