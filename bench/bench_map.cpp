// The level map with 200 levels: building the scene and drawing its first frame off-screen (in a
// fresh process each time, with every picture still to paint: straight after start-up, and coming
// from a screen that already painted the dialog kit; then with every picture made), a frame while it
// scrolls, and a frame at rest.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// Times `timed` in a child process forked from this one, which has painted nothing yet, so each
// iteration pays for every picture as a fresh start does. `before` runs in the child untimed.
template <class Before, class Timed>
bool TimeInFreshProcess(benchmark::State& state, Before before, Timed timed) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        before();
        const auto start = std::chrono::steady_clock::now();
        timed();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool sent = write(fds[1], &seconds, sizeof seconds) == sizeof seconds;
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    double seconds = -1;
    const bool got = pid > 0 && read(fds[0], &seconds, sizeof seconds) == sizeof seconds;
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    state.SetIterationTime(seconds);
    return true;
}

void MapFirstFrameInFreshProcess(benchmark::State& state, bool afterHome) {
    Records records;
    for (auto _ : state) {
        lumo::Engine* engine = nullptr;
        const bool ok = TimeInFreshProcess(
            state,
            [&] {
                engine = new lumo::Engine;
                Setup(*engine);
                // The scene before the map (home) has already set up its dialogs, which paints the
                // kit's dialog pictures.
                if (afterHome) lumo::DialogTemplates::Install(engine->scene());
            },
            [&] {
                engine->LoadSceneNow(lumo::SceneNames::MAP);
                engine->Step(1.f / 60.f);
            });
        if (!ok) {
            state.SkipWithError("the child process failed");
            return;
        }
    }
}

void BM_MapFirstFrameFreshStart(benchmark::State& state) {
    MapFirstFrameInFreshProcess(state, false);
}
BENCHMARK(BM_MapFirstFrameFreshStart)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MapFirstFrameAfterHome(benchmark::State& state) {
    MapFirstFrameInFreshProcess(state, true);
}
BENCHMARK(BM_MapFirstFrameAfterHome)->UseManualTime()->Unit(benchmark::kMillisecond);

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
