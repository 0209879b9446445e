// lumo: the game in a window, headless, or one off-screen screenshot.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "AutoplayCommand.h"
#include "LevelCommands.h"
#include "content/GameScenes.h"
#include "content/LevelScene.h"
#include "content/Painter.h"
#include "level/LevelRecords.h"
#include "platform/Engine.h"
#include "platform/FrameLoop.h"
#include "platform/ImageFile.h"
#include "platform/LaunchOptions.h"
#include "platform/Log.h"
#include "platform/NullRenderBackend.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "platform/SdlEventSystem.h"
#include "platform/SdlWindowBackend.h"
#include "platform/AudioBackend.h"
#include "platform/PreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "progress/DevelopmentOnly.h"
#include "progress/LevelController.h"
#include "progress/ProgressSaver.h"
#include "util/Random.h"

namespace {

using lumo::LaunchOptions;

// The longest wait before a screenshot: past this a typo (--at 1e9) would run for days.
constexpr double kMaxScreenshotAt = 3600;

int RunHeadless(lumo::Engine& engine, const LaunchOptions& opt) {
    engine.GetOrAddSystem<lumo::RenderSystem>().SetBackend(std::make_unique<lumo::NullRenderBackend>());
    lumo::FrameLoop loop(engine);
    if (opt.frames >= 0)
        loop.RunFixed(opt.frames);
    else
        while (!engine.quitRequested()) loop.Step(true);
    return 0;
}

int RunScreenshot(lumo::Engine& engine, const LaunchOptions& opt) {
    auto* off =
        engine.GetOrAddSystem<lumo::RenderSystem>().SetBackend(std::make_unique<lumo::OffscreenBackend>());
    if (!off->ok()) return 1;
    lumo::FrameLoop loop(engine);
    // At least one step, so every component has started; only the last step draws.
    int steps = std::max(1, int(std::lround(opt.screenshotAt / lumo::FrameLoop::kStep)));
    for (int i = 0; i < steps && !engine.quitRequested(); ++i) loop.Step(i == steps - 1);
    lumo::ImagePtr frame = off->ReadPixels();
    std::string error;
    if (!frame || !lumo::ImageFile::SavePng(*frame, opt.screenshotPath, &error)) {
        std::fprintf(stderr, "lumo: could not write %s: %s\n", opt.screenshotPath.c_str(),
                     frame ? error.c_str() : "no frame was drawn");
        return 1;
    }
    lumo::Log::Info("Wrote " + opt.screenshotPath + ".");
    return 0;
}

int RunWindow(lumo::Engine& engine, const LaunchOptions& opt) {
    auto window = std::make_unique<lumo::SdlWindowBackend>();
    if (!window->ok()) {
        std::fprintf(stderr, "lumo: no window could be opened (try --headless or --screenshot)\n");
        return 1;
    }
    auto* w = engine.GetOrAddSystem<lumo::RenderSystem>().SetBackend(std::move(window));
    engine.AddSystem(std::make_unique<lumo::SdlEventSystem>(w));
    lumo::FrameLoop loop(engine);
    loop.RunRealtime(opt.frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions opt;
    CLI::App app{"Lumo: fire coloured balls into the rolling chains before they reach the hole."};
    app.add_flag("--headless", opt.headless, "Run with no window and no audio device");
    bool autoplay = false;
    app.add_flag("--autoplay", autoplay, "Let the autoplayer play the level (headless: one result line)");
    auto* frames =
        app.add_option("--frames", opt.frames, "Run N frames (1/60 s of game time each), then exit")
            ->check(CLI::NonNegativeNumber);
    auto* shot =
        app.add_option("--screenshot", opt.screenshotPath, "Render one frame off-screen into this PNG file")
            ->type_name("FILE.png");
    auto* at = app.add_option("--at", opt.screenshotAt, "Game seconds before the screenshot (default 0.5)")
                   ->type_name("SECONDS")
                   ->needs(shot);
    at->check(CLI::Validator(
        [](std::string& s) -> std::string {
            double v = 0;
            try {
                size_t used = 0;
                v = std::stod(s, &used);
                if (used != s.size()) return "not a number: " + s;
            } catch (...) {
                return "not a number: " + s;
            }
            if (!std::isfinite(v) || v < 0 || v > kMaxScreenshotAt)
                return "must be between 0 and " + std::to_string(int(kMaxScreenshotAt)) + " seconds";
            return {};
        },
        "SECONDS in [0, 3600]"));
    shot->excludes(frames);
    uint64_t seed = 0;
    auto* seedOpt = app.add_option("--seed", seed, "Seed the game's random source (runs are reproducible)");
    app.add_option("--data-dir", opt.dataDir, "Keep the stored progress in DIR")->type_name("DIR");
    app.add_option("--level", opt.level, "Start level N directly")->check(CLI::PositiveNumber);
    std::string levelsDir;
    app.add_option("--levels", levelsDir, "Read the level records from DIR")->type_name("DIR");
    double levelSeconds = lumo::LevelCommands::DEFAULT_SECONDS;
    app.add_option("--seconds", levelSeconds, "Headless level run: stop after this many game seconds")
        ->check(CLI::Range(0.0, 86400.0));
    std::string validateDir = lumo::LevelRecords::Directory();
    auto* validate = app.add_subcommand("validate-levels", "Check every level record of a folder, then exit");
    validate->add_option("DIR", validateDir, "The folder (default: the game's level records)");
    lumo::DevelopmentOnly dev;
    app.add_option("--set-ruby", dev.ruby, "Test builds: set the ruby balance to N, then exit")
        ->each([&](const std::string&) { dev.setRuby = true; });
    app.add_option("--set-unlock-level", dev.unlockLevel, "Test builds: unlock up to level N, then exit")
        ->check(CLI::PositiveNumber)
        ->each([&](const std::string&) { dev.setUnlockLevel = true; });
    app.add_flag("--clear-prefs", dev.clearAllPrefs, "Test builds: delete every stored value, then exit");
    // Stored progress: a file of a newer game version is kept beside and the game starts fresh.
    lumo::SqlitePreferenceStore::Options store;
    app.add_flag("--start-fresh", store.startFresh,
                 "Keep a progress file written by a newer version of the game beside it and start fresh");
    CLI11_PARSE(app, argc, argv);
    if (validate->parsed()) return lumo::LevelCommands::ValidateLevels(validateDir);
    if (dev.any()) {
        if (!lumo::SqlitePreferenceStore::InstallForGame(opt.dataDir, store)) return 1;
        for (const std::string& line : dev.Apply()) std::printf("%s\n", line.c_str());
        return 0;
    }

    if (seedOpt->count() > 0) {
        opt.seed = seed;
    } else {
        std::random_device rd;
        seed = (uint64_t(rd()) << 32) ^ rd();
    }
    lumo::Random::Seed(seed);

    // A window keeps the player's progress; headless runs and screenshots (tests, benchmarks, the
    // autoplayer) keep it in memory unless a folder is named, so they never touch real progress.
    const bool windowed = opt.screenshotPath.empty() && !opt.headless;
    if ((windowed || !opt.dataDir.empty()) &&
        !lumo::SqlitePreferenceStore::InstallForGame(opt.dataDir, store)) {
        std::fprintf(stderr, "lumo: the stored progress could not be opened (see the log above)\n");
        return 1;
    }
    lumo::AudioBackend::Start(!windowed);
    if (opt.headless && opt.screenshotPath.empty()) lumo::Painter::SetPaintingEnabled(false);
    struct Shutdown {
        ~Shutdown() {
            lumo::ProgressSaver::Save();  // a refusal is logged, never an abort
            lumo::AudioBackend::Shutdown();
        }
    } shutdown;

    lumo::Engine engine;
    lumo::Camera& cam = engine.camera();
    cam.orthographicSize = 9.6f;
    cam.position = {0.f, 0.f, -10.f};
    cam.pixelWidth = 1080;
    cam.pixelHeight = 1920;
    lumo::GameScenes::Register(engine, opt);
    if (opt.level > 0) {
        lumo::LevelCommands::SelectLevel(opt.level, levelsDir);
        engine.LoadSceneNow(lumo::LevelScene::BUILD_INDEX);
    } else if (windowed) {
        // Until the map exists, the window opens on the level the player is at.
        lumo::LevelCommands::SelectLevel(lumo::LevelController::GetCurrentLevel(), levelsDir);
        engine.LoadSceneNow(lumo::LevelScene::BUILD_INDEX);
    } else {
        engine.LoadSceneNow(0);
    }

    if (autoplay) lumo::AutoplayCommand::Attach(engine);
    if (!opt.screenshotPath.empty()) {
        const int code = RunScreenshot(engine, opt);
        const std::string error = lumo::LevelCommands::LoadError();
        if (!error.empty()) std::fprintf(stderr, "lumo: %s\n", error.c_str());
        return error.empty() ? code : 1;
    }
    if (opt.headless && opt.level > 0 && autoplay)
        return lumo::AutoplayCommand::RunHeadless(engine, opt.level, seed, levelSeconds);
    if (opt.headless && opt.level > 0)
        return lumo::LevelCommands::RunHeadless(engine, opt.frames, levelSeconds);
    if (opt.headless) return RunHeadless(engine, opt);
    return RunWindow(engine, opt);
}
