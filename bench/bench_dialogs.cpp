// The level's dialogs in the software renderer: the frame that opens the pause menu over a level in
// play, every frame of its pop-in, the two frames from a press on the pause button to the menu on
// screen (a press down, then the release that opens it), and the frame that opens the level end.
#include <benchmark/benchmark.h>

#include <memory>

#include "LevelInPlay.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/OffscreenBackend.h"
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
#include "screens/PauseDialog.h"
#include "util/Random.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kPopInFrames = int(lumo::Dialog::SHOWING_SECONDS / kStep) + 1;

// Level 1 in play for two seconds, drawn off-screen every frame.
class Level {
public:
    Level() { lumo::bench::OpenLevelInPlay(engine, 120); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
    lumo::Dialog* Current() { return lumo::DialogController::instance->current(); }
    // Closes the open dialog and lets play go on for a moment.
    void CloseAndSettle() {
        if (lumo::Dialog* d = Current()) d->Close();
        Frames(40);
    }
    glm::vec2 PauseButton() {
        return engine.scene().Find("PauseButton")->GetComponent<lumo::UiElement>()->ScreenRect().center();
    }

    lumo::Engine engine;
};

void BM_PauseMenuOpeningFrame(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        lumo::PauseDialog::Open(false);
        level.Frames(1);
        state.PauseTiming();
        level.CloseAndSettle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PauseMenuOpeningFrame)->Unit(benchmark::kMillisecond);

// One frame per iteration, taken in turn from the opening frame and the pop-in after it.
void BM_PauseMenuPopInFrame(benchmark::State& state) {
    Level level;
    int frame = 0;
    for (auto _ : state) {
        if (frame == 0) lumo::PauseDialog::Open(false);
        level.Frames(1);
        if (++frame == kPopInFrames) {
            state.PauseTiming();
            level.CloseAndSettle();
            frame = 0;
            state.ResumeTiming();
        }
    }
    state.counters["frames"] = kPopInFrames;
}
BENCHMARK(BM_PauseMenuPopInFrame)->Unit(benchmark::kMillisecond);

// Both frames of a press on the pause button; the menu is drawn in the second.
void BM_PausePressToMenuDrawn(benchmark::State& state) {
    Level level;
    const glm::vec2 at = level.PauseButton();
    for (auto _ : state) {
        level.engine.input().PushPointerDown(at);
        level.Frames(1);
        level.engine.input().PushPointerUp(at);
        level.Frames(1);
        state.PauseTiming();
        if (!level.Current()) {
            state.SkipWithError("the press opened no menu");
            break;
        }
        level.CloseAndSettle();
        state.ResumeTiming();
    }
    state.counters["frames"] = 2;
}
BENCHMARK(BM_PausePressToMenuDrawn)->Unit(benchmark::kMillisecond);

void BM_LevelEndOpeningFrame(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        lumo::CompleteDialog::Open(true, 3, 4200);
        level.Frames(1);
        state.PauseTiming();
        level.CloseAndSettle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelEndOpeningFrame)->Unit(benchmark::kMillisecond);

// A frame with the menu open and still, for comparison.
void BM_PauseMenuOpenFrame(benchmark::State& state) {
    Level level;
    lumo::PauseDialog::Open(false);
    level.Frames(kPopInFrames + 60);
    for (auto _ : state) level.Frames(1);
}
BENCHMARK(BM_PauseMenuOpenFrame)->Unit(benchmark::kMillisecond);

// A frame of play with nothing opening, for comparison.
void BM_LevelFrame(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.Frames(1);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
