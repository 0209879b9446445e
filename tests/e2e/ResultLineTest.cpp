#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "level/AutoPlayer.h"
#include "level/MainController.h"
#include "level/ScoreNumber.h"
#include "platform/Engine.h"
#include "support/LevelSceneStart.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

// One colour on one short track: the autoplayer wins it in a few seconds, nobody at the cannon
// loses it as quickly.
const char* kQuickLevel = R"({
  "speed": 1.5,
  "paths": [{"name": "Quick", "nodes": [[-4, 5], [0, 5.5], [4, 5], [4, 0], [0, -1]]}],
  "attacks": [{"listBalls": "1 1 1 1 1 1 1 1 1 1"}]
})";

// Presses, a release off the press point, the right button and keys, while the chain rolls in.
const char* kScript = R"(# a few shots at the chain
1     move     540 900
2     press    540 480
2.1   release  540 480
3     press    300 470
3.05  release  300 470   # left part of the track
4     right    540 1700
4.5   key      Space
5     press    700 470
5.1   release  700 470
8     key      Escape          # the pause menu
9     press    540 1050
9.1   release  540 1050        # its continue button
)";

ProcessResult Lumo(const std::string& args) {
    return RunProcess("{ env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + Quote(LUMO_BINARY) +
                      " " + args + " 2>/dev/null; }");
}

// The same, in a window on a virtual X display (as the window smoke test opens it).
ProcessResult LumoInAWindow(const std::string& args) {
    return RunProcess(
        "{ SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
        "xvfb-run -a -s '-screen 0 1280x1024x24' " +
        Quote(LUMO_BINARY) + " " + args + " 2>/dev/null; }");
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : Lines(text))
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// The value of " name=" in a result line, or "" without one.
std::string Field(const std::string& line, const std::string& name) {
    const size_t at = line.find(" " + name + "=");
    if (at == std::string::npos) return {};
    const size_t from = at + name.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
}

class ResultLineTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string levels = Quote(dir.path());
    std::string script = Quote(dir.File("play.txt"));
    void SetUp() override {
        WriteBytes(dir.File("Level_1.json"), kQuickLevel);
        WriteBytes(dir.File("play.txt"), kScript);
    }
};

// The score of the line is the one the counter shows once the last bonus flight has landed, not
// the one it showed at the moment the level ended.
TEST_F(ResultLineTest, TheScoreIsTheOneTheScreenEndsOn) {
    int atEnd = -1, final = -1;
    {
        ScopedPrefs prefs;
        Random::Seed(1);
        const std::unique_ptr<Engine> opened = OpenLevelScene(1);
        Engine& engine = *opened;
        engine.GetOrAddSystem<AutoPlayer>();
        for (int frame = 0; frame < 60 * 600 && final < 0; ++frame) {
            engine.Step(1.f / 60.f);
            MainController* mc = MainController::instance.get();
            ScoreNumber* counter = ScoreNumber::instance.get();
            ASSERT_TRUE(mc && counter);
            if (mc->status != MainController::Status::Completed) continue;
            if (atEnd < 0) atEnd = counter->number();
            int asked = 0;
            for (const MainController::Bonus& b : mc->bonuses) asked += b.bonusScore;
            if (asked == mc->score) final = counter->number();
        }
    }
    ASSERT_GE(final, 0) << "level 1 ends and its bonus flights land";
    EXPECT_GT(final, atEnd) << "bonus points were still flying when the level ended";

    const ProcessResult r = Lumo("--headless --autoplay --level 1 --seed 1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> lines = LinesStartingWith(r.output, "autoplay ");
    ASSERT_EQ(lines.size(), 1u) << r.output;
    EXPECT_EQ(Field(lines[0], "result"), "won") << lines[0];
    EXPECT_EQ(Field(lines[0], "score"), std::to_string(final)) << lines[0];
}

// Whoever plays, the level end prints one line with the same fields, the autoplayer's named as such.
TEST_F(ResultLineTest, EveryHeadlessModePrintsTheLineAtTheLevelEnd) {
    const ProcessResult nobody = Lumo("--headless --level 1 --seed 2 --levels " + levels);
    const ProcessResult scripted =
        Lumo("--headless --level 1 --seed 2 --levels " + levels + " --input " + script);
    const ProcessResult autoplay = Lumo("--headless --autoplay --level 1 --seed 2 --levels " + levels);
    for (const ProcessResult* r : {&nobody, &scripted, &autoplay}) ASSERT_EQ(r->exitCode, 0) << r->output;

    // Nobody at the cannon: the log of falls ends with its end line, then the result line.
    const std::vector<std::string> log = Lines(nobody.output);
    ASSERT_GE(log.size(), 2u) << nobody.output;
    EXPECT_EQ(log[log.size() - 2].rfind("end t=", 0), 0u) << nobody.output;
    const std::string& none = log.back();
    EXPECT_EQ(none.rfind("play level=1 seed=2 result=lost score=0 stars=0 shots=0 seconds=", 0), 0u) << none;
    EXPECT_EQ(Field(none, "holes"), "5") << none;
    EXPECT_EQ(Field(none, "seconds"), Field(log[log.size() - 2], "t")) << nobody.output;

    // The script's shots went through the cannon and changed the game.
    const std::vector<std::string> played = LinesStartingWith(scripted.output, "play ");
    ASSERT_EQ(played.size(), 1u) << scripted.output;
    EXPECT_GT(std::stoi(Field(played[0], "shots")), 0) << played[0];
    EXPECT_NE(Field(played[0], "seconds"), Field(none, "seconds")) << played[0];

    const std::vector<std::string> won = LinesStartingWith(autoplay.output, "autoplay ");
    ASSERT_EQ(won.size(), 1u) << autoplay.output;
    EXPECT_EQ(won[0].rfind("autoplay level=1 seed=2 result=won score=", 0), 0u) << won[0];
    EXPECT_EQ(Field(won[0], "holes"), "0") << won[0];
    EXPECT_GT(std::stoi(Field(won[0], "bonus")), 0) << won[0];
    EXPECT_EQ(Lines(autoplay.output).size(), 1u) << autoplay.output;
}

// A script can follow a window run: the window prints exactly the line the headless run prints.
TEST_F(ResultLineTest, AWindowPrintsTheSameLineAsAHeadlessRun) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    struct Case {
        std::string args;
        std::string who;
        int frames;  // enough for the level to end in the window
    } cases[] = {
        {"--level 1 --seed 4 --levels " + levels + " --input " + script, "play ", 660},
        {"--autoplay --level 1 --seed 4 --levels " + levels, "autoplay ", 720},
    };
    for (const Case& c : cases) {
        const ProcessResult headless = Lumo("--headless " + c.args);
        ASSERT_EQ(headless.exitCode, 0) << c.args << ": " << headless.output;
        const std::vector<std::string> want = LinesStartingWith(headless.output, c.who);
        ASSERT_EQ(want.size(), 1u) << headless.output;

        TempDir data;  // the window keeps progress: never the player's
        const ProcessResult window = LumoInAWindow(c.args + " --frames " + std::to_string(c.frames) +
                                                   " --data-dir " + Quote(data.path()));
        ASSERT_EQ(window.exitCode, 0) << c.args << ": " << window.output;
        EXPECT_EQ(LinesStartingWith(window.output, c.who), want) << c.args;
    }
}

}  // namespace
}  // namespace lumo::test
