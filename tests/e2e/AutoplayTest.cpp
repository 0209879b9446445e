#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RunProcess.h"
#include "level/AutoPlayer.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "support/LevelSceneStart.h"
#include "support/ScopedPrefs.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

constexpr int kMaxShots = 400;
constexpr int kMaxFrames = 60 * 600;  // ten minutes of game time

struct PlayedLevel {
    bool completed = false, won = false;
    int shots = 0;
    float seconds = 0;
};

// One of the game's own levels played to its end by the autoplayer, through the real scene and input.
PlayedLevel Autoplay(int level, uint64_t seed) {
    PlayedLevel r;
    Random::Seed(seed);
    auto engine = OpenLevelScene(level);
    AutoPlayer& player = engine->GetOrAddSystem<AutoPlayer>();
    for (int frame = 0; frame < kMaxFrames && player.shots() <= kMaxShots; ++frame) {
        engine->Step(1.f / 60.f);
        MainController* mc = MainController::instance.get();
        if (!mc || !mc->loadError.empty()) break;
        if (mc->status == MainController::Status::Completed) {
            r.completed = true;
            r.won = mc->isWin;
            break;
        }
    }
    r.shots = player.shots();
    r.seconds = Time::time();
    return r;
}

// Every hand-made level for three seeds: at least three levels are won for at least two seeds each.
TEST(AutoplayTest, WinsHandMadeLevelsForSeveralSeeds) {
    ScopedPrefs prefs;
    int levelsWon = 0;
    std::string table;
    for (int level = 1; level <= 8; ++level) {
        int wins = 0;
        for (uint64_t seed : {1u, 2u, 3u}) {
            const PlayedLevel r = Autoplay(level, seed);
            EXPECT_TRUE(r.completed || r.shots > kMaxShots || r.seconds >= kMaxFrames / 60.f - 1.f)
                << "level " << level << " seed " << seed << " stopped early";
            EXPECT_LE(r.shots, kMaxShots + 1);
            if (r.won) {
                ++wins;
                EXPECT_GT(r.shots, 10) << "level " << level << ": a level is not won without shooting";
            }
            table += "level " + std::to_string(level) + " seed " + std::to_string(seed) + ": " +
                     (r.won         ? "won"
                      : r.completed ? "lost"
                                    : "unfinished") +
                     ", " + std::to_string(r.shots) + " shots, " + std::to_string(int(r.seconds)) + " s\n";
        }
        levelsWon += wins >= 2;
    }
    EXPECT_GE(levelsWon, 3) << table;
}

// The field is looked at in full once per loaded ball (the ball swapped in is a newly loaded ball),
// not in every frame it waits: over the first shots of a level, one look per shot and per swap, and
// one more for the ball loaded at the end.
TEST(AutoplayTest, PlansEachLoadedBallOnce) {
    ScopedPrefs prefs;
    for (int level : {1, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Random::Seed(2);
        auto engine = OpenLevelScene(level);
        AutoPlayer& player = engine->GetOrAddSystem<AutoPlayer>();
        int frames = 0;
        for (; frames < kMaxFrames && player.shots() < 15; ++frames) engine->Step(1.f / 60.f);
        ASSERT_EQ(player.shots(), 15);
        EXPECT_GT(frames, 15 * 20) << "the shots wait for the flights";
        EXPECT_LE(player.plans(), player.shots() + player.swaps() + 1)
            << player.rechecks() << " plans checked again, " << player.dropped() << " of them dropped";
        EXPECT_LE(player.dropped(), player.rechecks());
    }
}

// Standard output only: the game's log lines go to standard error.
ProcessResult Lumo(const std::string& args) {
    return RunProcess("{ env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + Quote(LUMO_BINARY) +
                      " " + args + " 2>/dev/null; }");
}

TEST(AutoplayTest, TheCommandLinePrintsOneResultLineThatTheSeedRepeats) {
    const ProcessResult a = Lumo("--headless --autoplay --level 1 --seed 3");
    const ProcessResult b = Lumo("--headless --autoplay --level 1 --seed 3");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    EXPECT_EQ(a.output, b.output);
    EXPECT_EQ(a.output.rfind("autoplay level=1 seed=3 result=won score=", 0), 0u) << a.output;
    EXPECT_NE(a.output.find(" shots="), std::string::npos) << a.output;
    EXPECT_NE(a.output.find(" seconds="), std::string::npos) << a.output;
    EXPECT_EQ(a.output.find('\n'), a.output.size() - 1) << "one line";
    // Another seed deals other balls: another game.
    const ProcessResult c = Lumo("--headless --autoplay --level 1 --seed 4");
    ASSERT_EQ(c.exitCode, 0) << c.output;
    EXPECT_NE(c.output.substr(c.output.find("result=")), a.output.substr(a.output.find("result=")));
    // A level that does not exist is an error.
    EXPECT_NE(Lumo("--headless --autoplay --level 99 --seed 3").exitCode, 0);
}

}  // namespace
}  // namespace lumo::test
