// The start of a headless level run: the level scene built from its record and its first frame,
// as `lumo --headless --level N --frames 1` does it, in-process (a fresh store and fresh stored-value
// ciphers each time, so the first writes derive their keys as a new process does) and as a whole
// process (dynamic linking, library set-up and exit included).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <string>

#include "art/Painter.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/LaunchOptions.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/NullRenderBackend.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "progress/CPlayerPrefs.h"
#include "progress/LevelController.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneNames.h"
#include "util/Random.h"

extern char** environ;

namespace {

void BM_HeadlessLevelStart(benchmark::State& state) {
    lumo::Log::SetQuiet(true);
    lumo::AudioBackend::Start(true);
    lumo::Painter::SetPaintingEnabled(false);
    const int level = int(state.range(0));
    lumo::LaunchOptions options;
    options.headless = true;
    options.level = level;
    for (auto _ : state) {
        lumo::PreferenceStore::Install(std::make_unique<lumo::MemoryPreferenceStore>());
        lumo::CPlayerPrefs::ResetSwitches();
        lumo::Random::Seed(1);
        auto engine = std::make_unique<lumo::Engine>();
        lumo::GameScenes::Register(*engine, options);
        lumo::LevelController::SetCurrentLevel(level);
        engine->GetOrAddSystem<lumo::RenderSystem>().SetBackend(std::make_unique<lumo::NullRenderBackend>());
        engine->LoadSceneNow(lumo::SceneNames::LEVEL);
        engine->Step(1.f / 60.f);
        engine.reset();
    }
    lumo::Painter::SetPaintingEnabled(true);
    lumo::AudioBackend::Shutdown();
}
BENCHMARK(BM_HeadlessLevelStart)->Arg(1)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_HeadlessFirstFrameProcess(benchmark::State& state) {
    std::string level = std::to_string(state.range(0));
    const char* argv[] = {LUMO_GAME, "--headless", "--level", level.c_str(), "--seed",
                          "1",       "--frames",   "1",       nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, LUMO_GAME, &quiet, nullptr, const_cast<char**>(argv), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not run its first frame");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_HeadlessFirstFrameProcess)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
