// The autoplayer's journey through the real screens, as the binary runs it.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "platform/PreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "progress/CPlayerPrefs.h"
#include "progress/LevelController.h"
#include "support/OpenedStore.h"
#include "support/TempDir.h"

namespace lumo::test {

namespace {

ProcessResult Lumo(const std::string& args) {
    return RunProcess("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + Quote(LUMO_BINARY) + " " +
                      args);
}

struct Played {
    int level;
    std::string result;
    int stars;
};

// The result lines, in order.
std::vector<Played> Lines(const std::string& output) {
    std::vector<Played> levels;
    const std::regex line(R"(^autoplay level=(\d+) seed=\d+ result=(\w+) score=\d+ stars=(\d+) )");
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::smatch m;
        const std::string text = output.substr(start, end - start);
        if (std::regex_search(text, m, line)) levels.push_back({std::stoi(m[1]), m[2], std::stoi(m[3])});
        start = end + 1;
    }
    return levels;
}

}  // namespace

TEST(JourneyTest, ThreeLevelsFromTheHomeScreenAreStoredAndTheNextJourneyGoesOn) {
    TempDir data;
    const ProcessResult first =
        Lumo("--headless --autoplay --journey 3 --seed 1 --data-dir " + Quote(data.path()));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto played = Lines(first.output);
    ASSERT_EQ(played.size(), 3u) << first.output;
    // The autoplayer wins the first levels; each win opens the next one.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(played[size_t(i)].level, i + 1) << first.output;
        EXPECT_EQ(played[size_t(i)].result, "won") << first.output;
    }
    {
        // Another process reads what the journey stored: the stars of each level and the unlock mark.
        OpenedStore store(data.path());
        EXPECT_EQ(LevelController::GetUnlockLevel(), 4);
        for (const Played& p : played)
            EXPECT_EQ(LevelController::GetNumStar(p.level, -1), p.stars) << p.level;
    }
    // Through the screens, as a player goes: home, Play, the map, the level, the level-end dialog.
    for (const char* step :
         {"Scene: Home", "Journey: presses Play", "Scene: Map", "Journey: presses level 1 on the map",
          "Scene: Level", "Dialog: Complete", "Journey: presses Next"})
        EXPECT_NE(first.output.find(step), std::string::npos) << step << "\n" << first.output;
    EXPECT_LT(first.output.find("Scene: Home"), first.output.find("Scene: Map"));

    // The progress was stored: the next journey starts where this one stopped.
    const ProcessResult second =
        Lumo("--headless --autoplay --journey 1 --seed 2 --data-dir " + Quote(data.path()));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto next = Lines(second.output);
    ASSERT_EQ(next.size(), 1u) << second.output;
    EXPECT_EQ(next[0].level, 4) << second.output;
    EXPECT_NE(second.output.find("Journey: presses level 4 on the map"), std::string::npos) << second.output;
}

TEST(JourneyTest, AfterTheLastOpenLevelTheJourneyStaysOnItAndALossIsReplayed) {
    TempDir data;
    ASSERT_EQ(Lumo("--data-dir " + Quote(data.path()) + " --set-unlock-level 16").exitCode, 0);
    const ProcessResult r =
        Lumo("--headless --autoplay --journey 2 --seed 1 --data-dir " + Quote(data.path()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto played = Lines(r.output);
    ASSERT_EQ(played.size(), 2u) << r.output;
    // Level 16 is the last: lost, it is replayed; won, the map offers it again.
    EXPECT_EQ(played[0].level, 16);
    EXPECT_EQ(played[1].level, 16);
    const char* way = played[0].result == "won" ? "Journey: presses Map" : "Journey: presses Replay";
    EXPECT_NE(r.output.find(way), std::string::npos) << r.output;
}

}  // namespace lumo::test
