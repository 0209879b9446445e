// The canvas in a level in play with nothing drawn (headless): a hit test of the pointer (what a
// press asks before it reaches the field), with the canvas as it was and just after one element
// changed its place, and the frame that builds the level's end with its texts.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/NullRenderBackend.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "platform/Scene.h"
#include "platform/UiElement.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "screens/CompleteDialog.h"
#include "screens/Dialog.h"
#include "screens/DialogController.h"
#include "util/Random.h"

namespace {

constexpr float kStep = 1.f / 60.f;

// Level 1 in play for two seconds, headless.
class Level {
public:
    Level() {
        lumo::Log::SetQuiet(true);
        lumo::PreferenceStore::Install(std::make_unique<lumo::MemoryPreferenceStore>());
        lumo::Random::Seed(7);
        lumo::LevelController::SetCurrentLevel(1);
        engine.GetOrAddSystem<lumo::RenderSystem>().SetBackend(std::make_unique<lumo::NullRenderBackend>());
        engine.RegisterScene(lumo::SceneNames::LEVEL, [](lumo::Scene& s) { lumo::LevelScene::Build(s); });
        engine.LoadSceneNow(lumo::SceneNames::LEVEL);
        Frames(120);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
    // The middle of the field: no element there, so the test looks at every one.
    static glm::vec2 Field() { return lumo::UiElement::CanvasSize() * 0.5f; }

    lumo::Engine engine;
};

void BM_HitTestOnAStillCanvas(benchmark::State& state) {
    Level level;
    for (auto _ : state) benchmark::DoNotOptimize(lumo::UiElement::RaycastAt(Level::Field()));
}
BENCHMARK(BM_HitTestOnAStillCanvas)->Unit(benchmark::kMicrosecond);

// Each test follows a change of one element's sort order, so the draw order is worked out again.
void BM_HitTestAfterAChange(benchmark::State& state) {
    Level level;
    auto* pause = level.engine.scene().Find("PauseButton")->GetComponent<lumo::UiElement>();
    for (auto _ : state) {
        pause->sortOrder ^= 1;
        benchmark::DoNotOptimize(lumo::UiElement::RaycastAt(Level::Field()));
    }
}
BENCHMARK(BM_HitTestAfterAChange)->Unit(benchmark::kMicrosecond);

// The level's end opens for the first time in a level: its dialog is built in that frame.
void BM_LevelEndFirstOpeningFrameHeadless(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        state.ResumeTiming();
        lumo::CompleteDialog::Open(true, 3, 4200);
        level->Frames(1);
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelEndFirstOpeningFrameHeadless)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
