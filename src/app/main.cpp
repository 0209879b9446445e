// lumo: the game in a window, headless, or one off-screen screenshot.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "AutoplayCommand.h"
#include "JourneyCommand.h"
#include "JourneyPlayer.h"
#include "LevelCommands.h"
#include "LevelResultLine.h"
#include "SceneCommands.h"
#include "art/Painter.h"
#include "level/LevelRecords.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/FrameLoop.h"
#include "platform/FrameStats.h"
#include "platform/ImageFile.h"
#include "platform/LaunchOptions.h"
#include "platform/Log.h"
#include "platform/NullRenderBackend.h"
#include "platform/OffscreenBackend.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "platform/Screen.h"
#include "platform/ScriptedInput.h"
#include "platform/ScriptedInputFile.h"
#include "platform/SdlEventSystem.h"
#include "platform/SdlWindowBackend.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/UrlOpener.h"
#include "progress/DevelopmentOnly.h"
#include "progress/LevelController.h"
#include "progress/ProgressSaver.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"
#include "scenes/LoadingFrame.h"
#include "scenes/SceneNames.h"
#include "services/Localization.h"
#include "util/Random.h"

namespace {

using lumo::LaunchOptions;

// The longest wait before a screenshot: past this a typo (--at 1e9) would run for days.
constexpr double kMaxScreenshotAt = 3600;
// The longest headless level run.
constexpr double kMaxLevelSeconds = 86400;
// A window's first steps run under its loading frame: a level reads its record in the first and
// paints its backdrop and tracks in the second, so play is shown from a level that is ready.
constexpr int kLoadingSteps = 2;

// A whole number of at least `min`, said in words rather than as a range of doubles.
CLI::Validator WholeNumberFrom(long long min) {
    return CLI::Validator(
        [min](std::string& s) -> std::string {
            long long v = 0;
            const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            if (ec == std::errc::result_out_of_range) return "'" + s + "' is too large";
            if (ec != std::errc() || p != s.data() + s.size())
                return "must be a whole number, not '" + s + "'";
            if (v < min) return "must be " + std::to_string(min) + " or more";
            return {};
        },
        "N >= " + std::to_string(min));
}

// Seconds from 0 to `max`: a finite number (nan and inf are refused).
CLI::Validator SecondsUpTo(double max) {
    return CLI::Validator(
        [max](std::string& s) -> std::string {
            double v = 0;
            const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
                return "must be a number of seconds, not '" + s + "'";
            if (v < 0 || v > max) return "must be between 0 and " + std::to_string(int64_t(max)) + " seconds";
            return {};
        },
        "SECONDS in [0, " + std::to_string(int64_t(max)) + "]");
}

// "WxH" in whole pixels, each from 1 to 8192, into `w` and `h`; an error message otherwise.
std::string ParseWindowSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find_first_of("xX");
    const char* end = s.data() + s.size();
    int a = 0, b = 0;
    if (x != std::string::npos) {
        const auto [pa, ea] = std::from_chars(s.data(), s.data() + x, a);
        const auto [pb, eb] = std::from_chars(s.data() + x + 1, end, b);
        if (ea == std::errc() && eb == std::errc() && pa == s.data() + x && pb == end && a >= 1 && b >= 1 &&
            a <= 8192 && b <= 8192) {
            w = a;
            h = b;
            return {};
        }
    }
    return "must be WIDTHxHEIGHT in pixels (1 to 8192 each), not '" + s + "'";
}

int RunHeadless(lumo::Engine& engine, const LaunchOptions& opt) {
    engine.GetOrAddSystem<lumo::RenderSystem>().SetBackend(std::make_unique<lumo::NullRenderBackend>());
    lumo::FrameLoop loop(engine);
    int ran = 0;
    if (opt.frames >= 0) {
        ran = loop.RunFixed(opt.frames);
    } else {
        for (; !engine.quitRequested(); ++ran) loop.Step(true);
    }
    std::printf("ran %d frames of the %s scene\n", ran,
                lumo::SceneCommands::DisplayName(engine.activeSceneName()).c_str());
    return 0;
}

int RunScreenshot(lumo::Engine& engine, const LaunchOptions& opt) {
    const int w = opt.windowWidth > 0 ? opt.windowWidth : lumo::Screen::DESIGN_WIDTH;
    const int h = opt.windowHeight > 0 ? opt.windowHeight : lumo::Screen::DESIGN_HEIGHT;
    auto* off = engine.GetOrAddSystem<lumo::RenderSystem>().SetBackend(
        std::make_unique<lumo::OffscreenBackend>(w, h));
    if (!off->ok()) return 1;
    engine.SyncScreen();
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

// Opens the window and shows its first frame at once, before the first scene is built; nullptr
// (with the reason on standard error) when no window can be opened.
lumo::SdlWindowBackend* OpenWindow(lumo::Engine& engine, const LaunchOptions& opt) {
    lumo::SdlWindowBackend::Options options;
    options.width = opt.windowWidth;
    options.height = opt.windowHeight;
    auto window = std::make_unique<lumo::SdlWindowBackend>(options);
    if (!window->ok()) {
        std::fprintf(stderr, "lumo: no window could be opened (try --headless or --screenshot)\n");
        return nullptr;
    }
    if (auto* stats = engine.FindSystem<lumo::FrameStats>())
        window->onFirstPresent = [stats] {
            stats->RecordFirstShown(lumo::FrameStats::MillisecondsSinceProcessStart());
        };
    auto& render = engine.GetOrAddSystem<lumo::RenderSystem>();
    auto* w = render.SetBackend(std::move(window));
    engine.SyncScreen();
    lumo::LoadingFrame::Show(*w, engine.screen().canvasSize(), render.clearColor);
    return w;
}

int RunWindow(lumo::Engine& engine, lumo::SdlWindowBackend* w, lumo::LevelResultLine& line, int frames) {
    engine.AddSystem(std::make_unique<lumo::SdlEventSystem>(w));
    // A script's F11 does what the key does in the window.
    if (auto* script = engine.FindSystem<lumo::ScriptedInput>())
        script->onOtherKey = [w, f11 = lumo::ScriptedInputFile::KeyCode("F11")](int key) {
            if (key == f11) w->ToggleFullscreen();
        };
    lumo::FrameLoop loop(engine);
    const int prepared = loop.Prepare(frames < 0 ? kLoadingSteps : std::min(frames, kLoadingSteps));
    loop.RunRealtime(frames < 0 ? -1 : std::max(0, frames - prepared));
    line.Flush();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions opt;
    CLI::App app{"Lumo: fire coloured balls into the rolling chains before they reach the hole."};
    app.add_flag("--headless", opt.headless, "Run with no window and no audio device");
    bool autoplay = false;
    bool stats = false;
    app.add_flag("--stats", stats,
                 "At exit, print frame-time percentiles and the peak memory on standard error");
    app.add_flag("--autoplay", autoplay, "Let the autoplayer play the level (headless: one result line)");
    bool noBoosters = false;
    app.add_flag("--no-boosters", noBoosters,
                 "With --autoplay: the autoplayer presses no footer booster and no ultimate (it still "
                 "shoots field items)");
    auto* frames =
        app.add_option("--frames", opt.frames, "Run N frames (1/60 s of game time each), then exit")
            ->check(WholeNumberFrom(0));
    auto* shot =
        app.add_option("--screenshot", opt.screenshotPath, "Render one frame off-screen into this PNG file")
            ->type_name("FILE.png")
            ->check(CLI::Validator(
                [](std::string& s) -> std::string { return s.empty() ? "needs a file name" : ""; },
                "FILE.png"));
    auto* at = app.add_option("--at", opt.screenshotAt, "Game seconds before the screenshot (default 0.5)")
                   ->type_name("SECONDS")
                   ->needs(shot);
    at->check(SecondsUpTo(kMaxScreenshotAt));
    shot->excludes(frames);
    app.add_option_function<std::string>(
           "--window-size",
           [&opt](const std::string& s) { ParseWindowSize(s, opt.windowWidth, opt.windowHeight); },
           "Open the window, or draw the screenshot, at this size in pixels")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& s) -> std::string {
                int w = 0, h = 0;
                return ParseWindowSize(s, w, h);
            },
            "WxH"));
    uint64_t seed = 0;
    auto* seedOpt =
        app.add_option("--seed", seed, "Seed the game's random source (runs are reproducible)")
            ->type_name("0..18446744073709551615")
            ->check(CLI::Validator(
                [](std::string& s) -> std::string {
                    uint64_t v = 0;
                    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
                    if (ec != std::errc() || p != s.data() + s.size())
                        return "must be a whole number from 0 to 18446744073709551615, not '" + s + "'";
                    return {};
                },
                "SEED"));
    app.add_option("--data-dir", opt.dataDir, "Keep the stored progress in DIR")->type_name("DIR");
    auto* levelOpt =
        app.add_option("--level", opt.level, "Start level N directly")->check(WholeNumberFrom(1));
    std::string sceneArg;
    auto* sceneOpt =
        app.add_option("--scene", sceneArg,
                       "Open this scene: home, map or level (level: --level N or the current level)")
            ->type_name("home|map|level");
    std::string dialogArg;
    auto* dialogOpt =
        app.add_option("--dialog", dialogArg, "Open this dialog over the scene (quit, settings, pause, ...)")
            ->type_name("NAME");
    std::string levelsDir;
    app.add_option("--levels", levelsDir, "Read the level records from DIR")->type_name("DIR");
    double levelSeconds = lumo::LevelCommands::DEFAULT_SECONDS;
    app.add_option("--seconds", levelSeconds, "Headless level run: stop after this many game seconds")
        ->check(SecondsUpTo(kMaxLevelSeconds));
    std::string inputPath;
    auto* input =
        app.add_option("--input", inputPath, "Play a script of timed pointer and key events (see the README)")
            ->type_name("FILE");
    std::string validateDir = lumo::LevelRecords::Directory();
    auto* validate = app.add_subcommand("validate-levels", "Check every level record of a folder, then exit");
    validate->add_option("DIR", validateDir, "The folder (default: the game's level records)");
    lumo::DevelopmentOnly dev;
    app.add_option("--set-ruby", dev.ruby, "Test builds: set the ruby balance to N, then exit")
        ->check(WholeNumberFrom(0))
        ->each([&](const std::string&) { dev.setRuby = true; });
    app.add_option("--set-unlock-level", dev.unlockLevel, "Test builds: unlock up to level N, then exit")
        ->check(WholeNumberFrom(1))
        ->each([&](const std::string&) { dev.setUnlockLevel = true; });
    app.add_flag("--clear-prefs", dev.clearAllPrefs, "Test builds: delete every stored value, then exit");
    std::string setLanguage;
    auto* setLanguageOpt =
        app.add_option("--set-language", setLanguage,
                       "Test builds: store the language the game shows (EN, FR, ...), then exit")
            ->type_name("CODE");
    // Stored progress: a file of a newer game version is kept beside and the game starts fresh.
    lumo::SqlitePreferenceStore::Options store;
    app.add_flag("--start-fresh", store.startFresh,
                 "Keep a progress file written by a newer version of the game beside it and start fresh");
    input->excludes(app.get_option("--autoplay"));
    int journeyLevels = 0;
    auto* journey = app.add_option("--journey", journeyLevels,
                                   "With --autoplay: play N levels from the first scene through the screens")
                        ->type_name("N")
                        ->check(WholeNumberFrom(1));
    journey->excludes(app.get_option("--level"))
        ->excludes(app.get_option("--scene"))
        ->excludes(app.get_option("--dialog"))
        ->excludes(shot)
        ->excludes(frames);
    CLI11_PARSE(app, argc, argv);
    if (validate->parsed()) return lumo::LevelCommands::ValidateLevels(validateDir);
    if (setLanguageOpt->count() > 0) {
        const std::vector<std::string> codes = lumo::Localization::Languages();
        if (std::find(codes.begin(), codes.end(), setLanguage) == codes.end()) {
            std::string list;
            for (const std::string& c : codes) list += (list.empty() ? "" : ", ") + c;
            std::fprintf(stderr, "lumo: --set-language: the game has no '%s' texts; it has %s\n",
                         setLanguage.c_str(), list.c_str());
            return 1;
        }
    }
    if (dev.any() || setLanguageOpt->count() > 0) {
        if (!lumo::SqlitePreferenceStore::InstallForGame(opt.dataDir, store)) return 1;
        for (const std::string& line : dev.Apply()) std::printf("%s\n", line.c_str());
        if (setLanguageOpt->count() > 0 && lumo::Localization::SetLanguage(setLanguage))
            std::printf("The game speaks %s.\n", setLanguage.c_str());
        return 0;
    }

    // Everything below is checked before a store is opened or a frame runs, so a refused command
    // line changes nothing.
    if (journey->count() > 0 && !autoplay) {
        std::fprintf(stderr, "lumo: --journey is the autoplayer's: add --autoplay\n");
        return 1;
    }
    if (noBoosters && !autoplay) {
        std::fprintf(
            stderr, "lumo: --no-boosters tells the autoplayer to leave the boosters alone: add --autoplay\n");
        return 1;
    }
    for (const std::string& error :
         {sceneOpt->count() > 0 ? lumo::SceneCommands::CheckSceneArg(sceneArg) : std::string(),
          dialogOpt->count() > 0 ? lumo::SceneCommands::CheckDialogArg(dialogArg) : std::string()})
        if (!error.empty()) {
            std::fprintf(stderr, "lumo: %s\n", error.c_str());
            return 1;
        }
    if (levelOpt->count() > 0 && sceneOpt->count() > 0 && sceneArg != "level") {
        std::fprintf(stderr, "lumo: --level opens the level scene; it does not go with --scene %s\n",
                     sceneArg.c_str());
        return 1;
    }
    if (opt.level > 0) {
        const std::string dir = levelsDir.empty() ? lumo::LevelRecords::Directory() : levelsDir;
        // The folder is read only when the level's own record is not there, to say which levels are.
        const int last =
            lumo::LevelCommands::HasRecord(dir, opt.level) ? opt.level : lumo::LevelCommands::LastLevel(dir);
        if (opt.level > last) {
            std::fprintf(stderr, "lumo: --level: there is no level %d; %s\n", opt.level,
                         last > 0 ? ("levels run from 1 to " + std::to_string(last)).c_str()
                                  : ("no level records in " + dir).c_str());
            return 1;
        }
    }
    std::optional<lumo::ScriptedInputFile> script;
    if (input->count() > 0) {
        std::string error;
        script = lumo::ScriptedInputFile::Load(inputPath, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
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
    // Only a player at a window gets pages opened in a browser; other runs record them.
    lumo::UrlOpener::UseBrowser(windowed);
    if (opt.headless && opt.screenshotPath.empty()) lumo::Painter::SetPaintingEnabled(false);
    struct Shutdown {
        ~Shutdown() {
            lumo::ProgressSaver::Save();  // a refusal is logged, never an abort
            lumo::AudioBackend::Shutdown();
        }
    } shutdown;

    lumo::Engine engine;
    // Declared after the engine, so it reports on every way out while the engine still stands.
    struct StatsReport {
        lumo::FrameStats* stats;
        ~StatsReport() {
            if (stats)
                std::fputs(
                    lumo::FrameStats::Report(stats->Summarize(), lumo::FrameStats::PeakResidentMegabytes())
                        .c_str(),
                    stderr);
        }
    } statsReport{
        stats ? &static_cast<lumo::FrameStats&>(engine.AddSystem(std::make_unique<lumo::FrameStats>()))
              : nullptr};
    lumo::Camera& cam = engine.camera();
    cam.orthographicSize = 9.6f;
    cam.position = {0.f, 0.f, -10.f};
    cam.pixelWidth = 1080;
    cam.pixelHeight = 1920;
    lumo::GameScenes::Register(engine, opt);
    lumo::SdlWindowBackend* window = nullptr;
    if (windowed && !(window = OpenWindow(engine, opt))) return 1;
    // The map shows a button per record of the same folder the levels are read from.
    if (!levelsDir.empty()) lumo::LevelScene::recordsFolder = levelsDir;
    if (sceneOpt->count() > 0) {
        // The level scene plays the level asked for, or the one the player is at.
        if (sceneArg == "level" && opt.level == 0) opt.level = lumo::LevelController::GetCurrentLevel();
    }
    if (opt.level > 0) {
        lumo::LevelCommands::SelectLevel(opt.level, levelsDir);
        engine.LoadSceneNow(lumo::SceneNames::LEVEL);
    } else {
        engine.LoadSceneNow(sceneOpt->count() > 0 ? *lumo::SceneCommands::SceneName(sceneArg)
                                                  : std::string(lumo::SceneNames::FIRST));
    }
    if (dialogOpt->count() > 0) {
        // Which dialogs a scene has is known only once it is built, so this refusal comes after the
        // scene's set-up (its visit is counted by then); the name itself was checked above.
        if (const std::string error = lumo::SceneCommands::OpenDialog(engine, dialogArg); !error.empty()) {
            std::fprintf(stderr, "lumo: %s\n", error.c_str());
            return 1;
        }
    }

    if (autoplay) lumo::AutoplayCommand::Attach(engine, !noBoosters);
    // The script's clock starts with the first scene, which has just been loaded.
    if (script) script->AddTo(engine.GetOrAddSystem<lumo::ScriptedInput>());
    auto& line = static_cast<lumo::LevelResultLine&>(
        engine.AddSystem(std::make_unique<lumo::LevelResultLine>(autoplay ? "autoplay" : "play", seed)));
    if (!opt.screenshotPath.empty()) {
        const int code = RunScreenshot(engine, opt);
        line.Flush();
        const std::string error = lumo::LevelCommands::LoadError();
        if (!error.empty()) std::fprintf(stderr, "lumo: %s\n", error.c_str());
        return error.empty() ? code : 1;
    }
    if (journey->count() > 0) {
        lumo::JourneyPlayer& player = lumo::JourneyCommand::Attach(engine, journeyLevels, line);
        if (opt.headless) return lumo::JourneyCommand::RunHeadless(engine, player, line, levelSeconds);
        return RunWindow(engine, window, line, opt.frames);
    }
    if (opt.headless && opt.level > 0 && autoplay)
        return lumo::AutoplayCommand::RunHeadless(engine, line, levelSeconds);
    if (opt.headless && opt.level > 0)
        return lumo::LevelCommands::RunHeadless(engine, opt.frames, levelSeconds, line);
    if (opt.headless) return RunHeadless(engine, opt);
    return RunWindow(engine, window, line, opt.frames);
}
