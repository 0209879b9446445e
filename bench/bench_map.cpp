// The level map with 200 levels: building the scene and drawing its first frame off-screen (once
// before any map picture is painted, coming from a screen that already painted the dialog kit, then
// with every picture made), a frame while it scrolls, and a frame at rest.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "platform/UiElement.h"
#include "scenes/DialogTemplates.h"
#include "scenes/LevelScene.h"
#include "scenes/MapScene.h"
#include "scenes/SceneNames.h"
#include "scenes/ServiceObject.h"
#include "ui/ScrollView.h"

namespace {

constexpr int kLevels = 200;

// A temporary folder of empty records: the map only counts them.
class Records {
public:
    Records() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumo-map-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
        for (int level = 1; level <= kLevels; ++level)
            std::ofstream(path_ + "/Level_" + std::to_string(level) + ".json") << "{}";
        lumo::LevelScene::recordsFolder = path_;
    }
    ~Records() {
        lumo::LevelScene::recordsFolder.clear();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::string path_;
};

void Setup(lumo::Engine& engine) {
    engine.GetOrAddSystem<lumo::RenderSystem>().SetBackend(std::make_unique<lumo::OffscreenBackend>());
    engine.RegisterScene(lumo::SceneNames::MAP, [](lumo::Scene& s) {
        lumo::ServiceObject::Ensure(s);
        lumo::MapScene::Build(s);
    });
}

// Runs first, before any picture of the map exists. The scene before the map (home) has already
// set up its dialogs, which paints the kit's dialog pictures; that is done here outside the timing.
void BM_MapFirstFrameAfterHome(benchmark::State& state) {
    Records records;
    lumo::Engine engine;
    Setup(engine);
    lumo::DialogTemplates::Install(engine.scene());
    for (auto _ : state) {
        engine.LoadSceneNow(lumo::SceneNames::MAP);
        engine.Step(1.f / 60.f);
    }
}
BENCHMARK(BM_MapFirstFrameAfterHome)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MapFirstFrame(benchmark::State& state) {
    Records records;
    lumo::Engine engine;
    Setup(engine);
    for (auto _ : state) {
        engine.LoadSceneNow(lumo::SceneNames::MAP);
        engine.Step(1.f / 60.f);
    }
}
BENCHMARK(BM_MapFirstFrame)->Unit(benchmark::kMillisecond);

void BM_MapScrollingFrame(benchmark::State& state) {
    Records records;
    lumo::Engine engine;
    Setup(engine);
    engine.LoadSceneNow(lumo::SceneNames::MAP);
    engine.Step(1.f / 60.f);
    lumo::ScrollView* view = engine.scene().FindObjectOfType<lumo::ScrollView>();
    float y = view->maxOffset().y;
    for (auto _ : state) {
        // A brisk flick: 40 pixels a frame, up the whole map and back.
        y -= 40.f;
        if (y < 0) y = view->maxOffset().y;
        view->SetScrollOffset({0.f, y});
        engine.Step(1.f / 60.f);
    }
}
BENCHMARK(BM_MapScrollingFrame)->Unit(benchmark::kMillisecond);

void BM_MapFrameAtRest(benchmark::State& state) {
    Records records;
    lumo::Engine engine;
    Setup(engine);
    engine.LoadSceneNow(lumo::SceneNames::MAP);
    engine.Step(1.f / 60.f);
    for (auto _ : state) engine.Step(1.f / 60.f);
}
BENCHMARK(BM_MapFrameAtRest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
