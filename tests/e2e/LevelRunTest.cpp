/*
 * Plays a short listed wave to its end, first inside the test process and then through the game's
 * binary, and checks what each run records or prints. The fixture writes a folder holding one
 * level record, points the level scene at it and steps frames itself, so its test can read the
 * controller's fall, clear and completion entries directly. The command tests launch the binary on
 * such folders and judge it by exit code and printed lines. Both share the same short level, so
 * the four falls in the controller reappear as four "fall" lines. The last tests feed in broken
 * records and expect messages instead of play.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "chain/Pusher.h"
#include "chain/SphereController.h"
#include "chain/Trace.h"
#include "level/MainController.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "support/EngineFixture.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

// One short listed wave on a short track: four balls (one hidden) and the closing pusher.
const char* kShortLevel = R"({
  "speed": 1.5,
  "paths": [{"name": "Short", "nodes": [[-3, 4], [0, 4.5], [3, 4], [3, 0]]}],
  "attacks": [{"listBalls": "1 2 h 3"}]
})";

// Both display variables are unset and the audio driver is SDL's dummy one, so a run needs neither
// a display nor a sound device. The arguments join the command line as they stand, so callers wrap
// each path in Quote.
ProcessResult Lumo(const std::string& args) {
    return RunProcess("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + Quote(LUMO_BINARY) + " " +
                      args);
}

// Keeps the order of the output. Only a match at position 0 counts, so a line with the prefix
// further in is left out.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

class LevelRunTest : public EngineTest {
protected:
    ScopedPrefs prefs;
    TempDir records;

    // The record, the folder, the current level and the seed are all in place before the scene
    // loads. LoadSceneNow builds at once: the test reads the controller without stepping a frame
    // first.
    void SetUp() override {
        WriteBytes(records.File("Level_1.json"), kShortLevel);
        LevelScene::recordsFolder = records.path();
        LevelController::SetCurrentLevel(1);
        Random::Seed(5);
        engine.RegisterScene(SceneNames::LEVEL, [](Scene& s) { LevelScene::Build(s); });
        engine.LoadSceneNow(SceneNames::LEVEL);
    }
    // The folder is static and outlives the fixture, so it is cleared here, or a later scene in
    // the same process would still look in this test's temporary folder.
    void TearDown() override { LevelScene::recordsFolder.clear(); }
};

TEST_F(LevelRunTest, AListedWaveRollsIntoTheHoleAndOnlyItsChainBallsAreCounted) {
    MainController* mc = MainController::instance.get();
    ASSERT_NE(mc, nullptr);
    bool sawTrace = false, sawPusher = false;
    // The cap of 7200 frames keeps a level that never ends from hanging the test; the status check
    // after the loop then fails instead.
    for (int frame = 0; frame < 60 * 120 && mc->status == MainController::Status::Playing; ++frame) {
        Frames(1);
        ASSERT_TRUE(mc->loadError.empty()) << mc->loadError;
        // The trace ball and the pusher are gone by the end, so a sighting in any frame has to be
        // remembered while the level runs.
        sawTrace = sawTrace || scene().FindObjectOfType<Trace>();
        sawPusher = sawPusher || scene().FindObjectOfType<Pusher>();
    }
    ASSERT_EQ(mc->status, MainController::Status::Completed) << "the level ends by itself";
    EXPECT_TRUE(mc->isWin) << "four balls in the hole do not lose a level";
    // The trace ball and the pusher went all the way and are gone, uncounted.
    EXPECT_TRUE(sawTrace);
    EXPECT_TRUE(sawPusher);
    EXPECT_EQ(scene().FindObjectOfType<Trace>(), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<Pusher>(), nullptr);
    EXPECT_EQ(mc->numBallFallHoles, 4);
    const std::vector<Sphere::Type> order = {Sphere::Type::Sphere1, Sphere::Type::Sphere2,
                                             Sphere::Type::Hidden, Sphere::Type::Sphere3};
    // The size is asserted before the loop indexes falls. Each entry's count is the running total,
    // so the hidden ball, third to fall, carries 3, and times must rise strictly from one fall to
    // the next.
    ASSERT_EQ(mc->falls.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(mc->falls[i].type, order[i]) << "fall " << i;
        EXPECT_EQ(mc->falls[i].track, 0);
        EXPECT_EQ(mc->falls[i].count, int(i) + 1);
        if (i) EXPECT_GT(mc->falls[i].time, mc->falls[i - 1].time);
    }
    ASSERT_EQ(mc->clearedTracks.size(), 1u);
    EXPECT_GE(mc->clearedTracks[0].time, mc->falls.back().time) << "cleared once the pusher is gone too";
    EXPECT_GE(mc->completedAt, mc->clearedTracks[0].time + 1.f) << "the win waits for the end bonus";
    EXPECT_EQ(mc->continueOffers, 0);
}

TEST(LevelRunCommandTest, AHeadlessRunPrintsEveryFallTheClearedTrackAndTheEnd) {
    TempDir records;
    WriteBytes(records.File("Level_1.json"), kShortLevel);
    const ProcessResult r = Lumo("--headless --level 1 --seed 3 --levels " + Quote(records.path()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> falls = LinesStartingWith(r.output, "fall ");
    ASSERT_EQ(falls.size(), 4u) << r.output;
    const char* types[] = {"type=Sphere1", "type=Sphere2", "type=Hidden", "type=Sphere3"};
    for (size_t i = 0; i < falls.size(); ++i) {
        EXPECT_NE(falls[i].find("track=0"), std::string::npos) << falls[i];
        EXPECT_NE(falls[i].find(types[i]), std::string::npos) << falls[i];
        EXPECT_NE(falls[i].find("holes=" + std::to_string(i + 1)), std::string::npos) << falls[i];
    }
    EXPECT_EQ(LinesStartingWith(r.output, "cleared ").size(), 1u) << r.output;
    const std::vector<std::string> end = LinesStartingWith(r.output, "end ");
    ASSERT_EQ(end.size(), 1u) << r.output;
    // The total here agrees with the last fall line, whose running count is also 4.
    EXPECT_NE(end[0].find("result=won holes=4"), std::string::npos) << end[0];

    // The same seed, the same run.
    EXPECT_EQ(Lumo("--headless --level 1 --seed 3 --levels " + Quote(records.path())).output, r.output);
    // A run cut short says so.
    const ProcessResult cut = Lumo("--headless --level 1 --seconds 2 --levels " + Quote(records.path()));
    // Being stopped by the time limit is not a failure: the exit code stays 0, and after two
    // seconds no ball has reached the hole yet.
    EXPECT_EQ(cut.exitCode, 0);
    EXPECT_NE(cut.output.find("end t=2.000 result=stopped holes=0"), std::string::npos) << cut.output;
}

// Level 2 is deliberately not written, which gives the missing-record case. In the message for
// level 5, waves count from 0 but balls from 1, so "p9", the second ball of the first wave, is
// reported as attacks[0] and ball 2.
TEST(LevelRunCommandTest, ARecordThatCannotBeUsedEndsTheRunWithItsMessage) {
    TempDir records;
    WriteBytes(records.File("Level_3.json"), "{\"speed\": 1,");
    WriteBytes(records.File("Level_4.json"), R"({"paths": [{"nodes": [[0, 0], [1, 1]]}], "attacks": 7})");
    WriteBytes(records.File("Level_5.json"),
               R"({"paths": [{"nodes": [[0, 0], [1, 1]]}], "attacks": [{"listBalls": "1 p9"}]})");
    struct Case {
        const char* args;
        std::string says;
    } cases[] = {
        {"--headless --level 2", records.File("Level_2.json") + ": no such level record"},
        {"--headless --level 3", records.File("Level_3.json") + ": is not valid JSON"},
        {"--headless --level 4",
         records.File("Level_4.json") + ": attacks: must be an array of waves, not 7"},
        {"--headless --level 5",
         records.File("Level_5.json") + ": attacks[0].listBalls: ball 2 has 9 protective layers"},
        {"--screenshot /dev/null --level 2", records.File("Level_2.json") + ": no such level record"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = Lumo(std::string(c.args) + " --levels " + Quote(records.path()));
        EXPECT_NE(r.exitCode, 0) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
        // No fall line may appear, so the run has to stop before any ball is played.
        EXPECT_TRUE(LinesStartingWith(r.output, "fall ").empty()) << c.args;
    }
}

// Warnings leave the exit code at 0 and errors make it 1.
TEST(LevelRunCommandTest, ValidateLevelsNamesEveryProblemAndFailsOnAnyError) {
    const ProcessResult shipped = Lumo("validate-levels");
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    EXPECT_NE(shipped.output.find(": 0 errors, 0 warnings"), std::string::npos) << shipped.output;

    TempDir good;
    WriteBytes(good.File("Level_1.json"), kShortLevel);
    WriteBytes(good.File("Level_2.json"),
               R"({"paths": [{"nodes": [[0, 0], [3, 3]]}], "attacks": [{"ballFrom": 2,
        "ballTo": 3}], "sped": 2})");
    const ProcessResult ok = Lumo("validate-levels " + Quote(good.path()));
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_NE(ok.output.find("warning: " + good.File("Level_2.json") + ": sped: unknown field; ignored"),
              std::string::npos)
        << ok.output;

    TempDir bad;
    WriteBytes(bad.File("Level_1.json"), kShortLevel);
    // Three tracks are refused, while the record in Level_3 fails because its ballFrom is a quoted
    // string. Both must be named in one run that still counts all three records, so checking goes
    // on past the first bad file.
    WriteBytes(bad.File("Level_2.json"),
               R"({"paths": [{"nodes": [[0, 0]]}, {"nodes": [[0, 1], [1, 1]]}, {"nodes": [[0, 2], [1, 2]]}],
                  "attacks": [{"ballFrom": 2, "ballTo": 3}]})");
    WriteBytes(bad.File("Level_3.json"),
               R"({"paths": [{"nodes": [[0, 0], [1, 1]]}], "attacks": [{"ballFrom": "2",
        "ballTo": 3}]})");
    const ProcessResult r = Lumo("validate-levels " + Quote(bad.path()));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The explicit std::string on the last entry gives the braced list a single element type; a
    // bare literal beside the two concatenated strings would not compile.
    for (const std::string& says :
         {"error: " + bad.File("Level_2.json") + ": paths: has 3 tracks",
          "error: " + bad.File("Level_3.json") + ": attacks[0].ballFrom: must be a whole number",
          std::string("3 level records checked")})
        EXPECT_NE(r.output.find(says), std::string::npos) << says << " in " << r.output;
    EXPECT_EQ(r.output.find(bad.File("Level_1.json")), std::string::npos) << "a good record is not mentioned";

    // A folder that does not exist is an error in itself, not an empty set of records that passes.
    const ProcessResult none = Lumo("validate-levels " + Quote(bad.File("nowhere")));
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.output.find("is not a folder"), std::string::npos) << none.output;
}

}  // namespace
}  // namespace lumo::test
