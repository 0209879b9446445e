#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "support/TempDir.h"

namespace lumo::test {

namespace {

// No display, no sound device, and the progress in a folder of the test's own.
ProcessResult Lumo(const std::string& env, const std::string& args) {
    return RunProcess("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + env +
                      " " + Quote(LUMO_BINARY) + " " + args);
}

// The last line that starts with `prefix`, or "".
std::string LineStarting(const std::string& output, const std::string& prefix) {
    std::string found;
    for (size_t at = 0; at < output.size();) {
        size_t end = output.find('\n', at);
        if (end == std::string::npos) end = output.size();
        if (output.compare(at, prefix.size(), prefix) == 0) found = output.substr(at, end - at);
        at = end + 1;
    }
    return found;
}

// An autoplayed level ends with the same result line under `env` as with the installed libraries.
void ExpectTheSameLevelEnd(const std::string& env) {
    const std::string args = "--headless --autoplay --level 1 --seed 2";
    const ProcessResult good = Lumo("", args), other = Lumo(env, args);
    ASSERT_EQ(good.exitCode, 0) << good.output;
    ASSERT_EQ(other.exitCode, 0) << other.output;
    const std::string line = LineStarting(good.output, "autoplay level=1");
    ASSERT_FALSE(line.empty()) << good.output;
    EXPECT_EQ(LineStarting(other.output, "autoplay level=1"), line);
}

// Runs that draw nothing load none of SDL2 and its libraries, nor OpenSSL's, and runs that keep their
// progress in memory load no SQLite (the loader lists every file it maps).
TEST(LazyLibraries, RunsThatDrawNothingMapNoneOfSdl) {
    TempDir dir;
    // An empty XDG_DATA_HOME counts as unset: the player's store goes under HOME.
    const std::string home = "HOME=" + Quote(dir.File("home")) + " XDG_DATA_HOME=";
    WriteBytes(dir.File("keys.txt"), "0.2 key Escape\n0.4 key Escape\n0.6 key Space\n0.8 key 1\n");
    struct Case {
        std::string args;
        bool opensStore;
    } cases[] = {
        {"--headless --level 4 --seed 1 --frames 1", false},
        {"--headless --autoplay --level 1 --seed 1", false},  // to the level's end and its dialog
        {"--headless --level 2 --frames 60 --input " + Quote(dir.File("keys.txt")), false},
        {"--set-ruby 7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ProcessResult r = Lumo("LD_DEBUG=files " + home, c.args);
        ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
        for (const char* library : {"libSDL2", "libcrypto"})
            EXPECT_EQ(r.output.find(library), std::string::npos) << library << " was loaded";
        EXPECT_EQ(r.output.find("libsqlite3") != std::string::npos, c.opensStore) << r.output.substr(0, 2000);
    }
    EXPECT_TRUE(std::filesystem::exists(dir.File("home/.local/share/Lumo/prefs.sqlite")));
}

// An installed SQLite that lacks a call the store makes is reported when a store on disk is opened,
// and nothing is written; a run that keeps its progress in memory plays on as usual.
TEST(LazyLibraries, ABrokenSqliteIsReportedNeverCrashedOn) {
    TempDir dir;
    const std::string hollow = "LD_LIBRARY_PATH=" + Quote(LUMO_HOLLOW_SQLITE);
    for (const std::string& args :
         {"--headless --data-dir " + Quote(dir.File("store")) + " --level 1 --frames 1",
          "--data-dir " + Quote(dir.File("store")) + " --set-ruby 7"}) {
        SCOPED_TRACE(args);
        const ProcessResult r = Lumo(hollow, args);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("SQLite: the library has no sqlite3_"), std::string::npos) << r.output;
        EXPECT_FALSE(std::filesystem::exists(dir.File("store/prefs.sqlite")));
    }
    ExpectTheSameLevelEnd(hollow);
}

// An installed SDL2, SDL2_ttf or SDL2_image that lacks a call the game makes is reported by name when
// it is first needed; a run that needs none plays on as usual.
TEST(LazyLibraries, ABrokenSdlIsReportedNeverCrashedOn) {
    TempDir dir;
    const std::string hollow = "LD_LIBRARY_PATH=" + Quote(LUMO_HOLLOW_LIBRARIES);
    struct Case {
        std::string args;
        std::vector<std::string> says;
    } cases[] = {
        {"--screenshot " + Quote(dir.File("shot.png")) + " --level 1",
         {"Could not draw off-screen: SDL2: the library has no SDL_"}},
        {"--data-dir " + Quote(dir.File("store")) + " --level 1 --frames 3",
         {"Could not start the video system: SDL2: the library has no SDL_", "no window could be opened"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ProcessResult r = Lumo(hollow, c.args);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        for (const std::string& says : c.says) EXPECT_NE(r.output.find(says), std::string::npos) << r.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("shot.png")));

    // The level plays to the same end: what the game measures and draws never steers it.
    ExpectTheSameLevelEnd(hollow);
}

}  // namespace
}  // namespace lumo::test
