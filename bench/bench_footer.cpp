// The level's footer and flower in the software renderer: a frame of a level in play with the
// footer's six buttons, their badges and a flower dropping seeds, against the same frame with the
// footer hidden; and the frame's updates alone (no drawing), where the footer checks its buttons.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "LevelInPlay.h"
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

// Level 2 of the game with a flower planted beside the cannon, from a folder of its own.
std::string RecordsWithAFlower() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "lumo-bench-footer";
    fs::create_directories(dir);
    std::ifstream in(std::string(LUMO_RESOURCE_DIR) + "/levels/Level_2.json");
    nlohmann::json record = nlohmann::json::parse(in);
    record["flower"] = {{"position", {-4.2, -7.8}},
                        {"delay", 1.0},
                        {"seed", "drift"},
                        {"velocity", {0.6, -0.5}},
                        {"stopHeight", -7.4}};
    std::ofstream(dir / "Level_1.json") << record.dump();
    return dir.string();
}

class Level {
public:
    explicit Level(bool drawing) {
        lumo::LevelScene::recordsFolder = RecordsWithAFlower();
        // Long enough for a few seeds to be out and resting.
        lumo::bench::OpenLevelInPlay(engine, 60 * 5, drawing);
    }
    ~Level() { lumo::LevelScene::recordsFolder.clear(); }
    lumo::Engine engine;
};

// Arg: 1 with the footer, 0 with it hidden.
void BM_LevelFrameWithFooterAndFlower(benchmark::State& state) {
    Level level(true);
    level.engine.scene().Find("Footer")->SetActive(state.range(0) != 0);
    for (auto _ : state) level.engine.Step(kStep);
}
BENCHMARK(BM_LevelFrameWithFooterAndFlower)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LevelUpdateWithFooterAndFlower(benchmark::State& state) {
    Level level(false);
    level.engine.scene().Find("Footer")->SetActive(state.range(0) != 0);
    for (auto _ : state) level.engine.Step(kStep);
}
BENCHMARK(BM_LevelUpdateWithFooterAndFlower)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
