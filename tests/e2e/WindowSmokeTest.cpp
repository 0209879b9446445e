#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "RunProcess.h"
#include "support/TempDir.h"

namespace lumo::test {
namespace {

// Opens the real window on a virtual X display and lets the game run half a second of frames.
TEST(WindowSmoke, TheGameOpensItsWindowRunsAndExitsCleanly) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // Under the sanitizers the display libraries (D-Bus, the X extensions SDL loads) keep one-time
    // allocations to exit; leak reports for the windowed run are theirs, so only those are switched off.
    TempDir data;  // the player's own store stays untouched, and the two runs never share one
    ProcessResult r = RunProcess(
        "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
        "xvfb-run -a -s '-screen 0 1280x1024x24' " +
        Quote(LUMO_BINARY) + " --frames 30 --seed 1 --data-dir " + Quote(data.path()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("no window"), std::string::npos) << r.output;
}

// With the software renderer the report also says when the window first showed a frame.
TEST(WindowSmoke, TheStatsOfAWindowSayWhenItsFirstFrameWasShown) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir data;
    ProcessResult r = RunProcess(
        "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
        "xvfb-run -a -s '-screen 0 1280x1024x24' " +
        Quote(LUMO_BINARY) + " --frames 5 --seed 1 --stats --data-dir " + Quote(data.path()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(
        std::regex_search(r.output, std::regex("\n  first frame   [0-9]+ ms after start\n  peak memory")))
        << r.output;
}

}  // namespace
}  // namespace lumo::test
