// Cost of the procedural art: one supersampled ball-sized picture, the look kit's dialog panel and
// button face (on one thread and on the worker threads), and building and drawing the demo frame
// off-screen (pictures are cached after the first build).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "art/Painter.h"
#include "art/UiArt.h"
#include "platform/Engine.h"
#include "platform/OffscreenBackend.h"
#include "platform/ParallelRows.h"
#include "platform/RenderSystem.h"
#include "scenes/DemoScene.h"
#include "scenes/SceneNames.h"

namespace {

void BM_PaintBallSizedPicture(benchmark::State& state) {
    const int ss = int(state.range(0));
    for (auto _ : state) {
        auto img = lumo::Painter::Draw(
            108, 108,
            [](glm::vec2 p, float px) {
                const float r = glm::length(p);
                const float z = std::sqrt(std::max(0.f, 1 - r * r));
                const float lit = 0.4f + 0.6f * std::max(0.f, -0.45f * p.x + 0.55f * p.y + 0.7f * z);
                return lumo::Color{0.2f * lit, 0.5f * lit, lit, lumo::Painter::Inside(r - 0.96f, px)};
            },
            ss);
        benchmark::DoNotOptimize(img->pixels().data());
    }
}
BENCHMARK(BM_PaintBallSizedPicture)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Argument: the most worker threads (0: as many as the cores this process may use, up to the cap).
void BM_PaintDialogPanel(benchmark::State& state) {
    lumo::ParallelRows::SetWorkerLimit(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(lumo::UiArt::PanelImage({900, 660})->pixels().data());
    lumo::ParallelRows::SetWorkerLimit(0);
}
BENCHMARK(BM_PaintDialogPanel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_PaintButtonFace(benchmark::State& state) {
    lumo::ParallelRows::SetWorkerLimit(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            lumo::UiArt::ButtonFaceImage(lumo::UiArt::Style::Primary, {560, 150}, false)->pixels().data());
    lumo::ParallelRows::SetWorkerLimit(0);
}
BENCHMARK(BM_PaintButtonFace)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_DemoSceneBuildAndFrame(benchmark::State& state) {
    lumo::Engine engine;
    engine.GetOrAddSystem<lumo::RenderSystem>().SetBackend(std::make_unique<lumo::OffscreenBackend>());
    engine.RegisterScene(lumo::SceneNames::FIRST, [](lumo::Scene& s) { lumo::DemoScene::Build(s); });
    for (auto _ : state) {
        engine.LoadSceneNow(lumo::SceneNames::FIRST);
        engine.Step(1.f / 60.f);
    }
}
BENCHMARK(BM_DemoSceneBuildAndFrame)->Unit(benchmark::kMillisecond);

void BM_DemoSceneFrame(benchmark::State& state) {
    lumo::Engine engine;
    engine.GetOrAddSystem<lumo::RenderSystem>().SetBackend(std::make_unique<lumo::OffscreenBackend>());
    engine.RegisterScene(lumo::SceneNames::FIRST, [](lumo::Scene& s) { lumo::DemoScene::Build(s); });
    engine.LoadSceneNow(lumo::SceneNames::FIRST);
    for (auto _ : state) engine.Step(1.f / 60.f);
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
