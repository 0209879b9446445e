/*
 * Runs the real level scene on small records written to a temporary folder and checks when the
 * cannon fires, swaps, waits, moves and stops. Play writes the record, opens the scene and steps
 * it until the shooter is ready; only then can a test use the shooter or place touches relative to
 * the cannon. Touches are scripted at game times slightly ahead, and Frames moves the clock to
 * them. The results are read from the shooter, the flying tokens in GameState and the main
 * controller.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "level/BallShooter.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ScriptedInput.h"
#include "platform/Time.h"
#include "progress/LevelController.h"
#include "scenes/CannonRig.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "screens/CompleteDialog.h"
#include "screens/DialogController.h"
#include "support/LevelSceneStart.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"
#include "ui/Text.h"

namespace lumo::test {
namespace {

using json = nlohmann::json;

// The real level scene on a level record of our own, played headless with scripted input.
class ShooterPlayTest : public ::testing::Test {
protected:
    ScopedPrefs prefs;
    TempDir records;
    std::unique_ptr<Engine> engine;

    // The engine goes first, while its records still exist. The folder setting is static and would
    // otherwise outlive the test and point the next one at a deleted directory.
    void TearDown() override {
        engine.reset();
        LevelScene::recordsFolder.clear();
    }

    // A chain along a line across the top of the field towards a hole on the right.
    static json Record(const std::string& balls, float speed = 0.5f) {
        return json{{"speed", speed},
                    {"colors", 4},
                    {"paths", {{{"name", "Top"}, {"nodes", {{-5.0, 7.5}, {0.0, 7.0}, {4.8, 7.5}}}}}},
                    {"attacks", {{{"listBalls", balls}}}}};
    }

    void Play(const json& record, int level = 1) {
        WriteBytes(records.File("Level_" + std::to_string(level) + ".json"), record.dump());
        LevelScene::recordsFolder = records.path();
        // Dropped before the next one is opened: the assignment alone would build the new engine
        // while the old one was still alive.
        engine.reset();
        engine = OpenLevelScene(level);
        Frames(2);  // level start, then the chains start and hand the record to the shooter
        ASSERT_TRUE(MainController::instance);
        ASSERT_TRUE(MainController::instance->loadError.empty()) << MainController::instance->loadError;
        ASSERT_TRUE(BallShooter::instance);
    }
    // Sixty frames are one second of game time, which is how the frame counts here compare with
    // the scripted times.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.f / 60.f);
    }
    ScriptedInput& script() { return engine->GetOrAddSystem<ScriptedInput>(); }
    BallShooter& shooter() { return *BallShooter::instance; }
    static glm::vec2 Screen(glm::vec3 world) { return ScriptedInput::ScreenPoint(world); }
    // Each comparison adds 0 or 1, so this counts the states that are Flying at this moment.
    static int FlyingTokens() {
        int n = 0;
        for (GameState::State s : GameState::states()) n += s == GameState::State::Flying;
        return n;
    }
};

// Aimed away from the chain, every shot leaves the field. Holding the button down, the next shot
// goes in the frame after the boundary removed the last one, never while one is in the air.
TEST_F(ShooterPlayTest, HeldButtonFiresEachMissAsSoonAsTheBoundaryEndsTheLast) {
    Play(Record("1 2 3 4 1 2 3 4"));
    const glm::vec3 away = shooter().assembly()->transform().position() + glm::vec3(-1.6f, -0.8f, 0.f);
    // No release is scripted, so the button stays down for the rest of the test and the later
    // shots need no new press.
    script().Down(Screen(away), Time::time() + 0.05);
    struct Shot {
        Ref<Sphere> ball;
        uint64_t firedAt = 0, goneAt = 0;
    };
    std::vector<Shot> shots;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        const uint64_t frame = Time::frameCount();
        EXPECT_LE(FlyingTokens(), 1) << "frame " << frame;
        // The reference empties when the ball is destroyed, so this notes the first frame that
        // finds it gone. It runs before a new shot is recorded: a ball found gone in frame 100
        // must be followed by a shot in frame 101.
        for (Shot& s : shots)
            if (!s.goneAt && !s.ball) s.goneAt = frame;
        Sphere* flying = shooter().flyingBall.get();
        // A ball stays in the air for many frames; comparing it with the last recorded one gives a
        // single entry per shot.
        if (flying && (shots.empty() || !shots.back().ball.Is(flying))) shots.push_back({flying, frame, 0});
    }
    ASSERT_GE(shots.size(), 4u);
    // The last shot is left out, as it may still be in the air when the loop ends.
    for (size_t i = 0; i + 1 < shots.size(); ++i) {
        ASSERT_NE(shots[i].goneAt, 0u) << "shot " << i << " never left";
        EXPECT_EQ(shots[i + 1].firedAt, shots[i].goneAt + 1) << "shot " << i + 1;
    }
    EXPECT_TRUE(GameState::IsNormal() || FlyingTokens() == 1);
}

TEST_F(ShooterPlayTest, PressingTheCannonSwapsItsBallsAndFiresNothing) {
    Play(Record("1 2 3 4"));
    Sphere* current = shooter().currentBall();
    Sphere* next = shooter().nextBall();
    const glm::vec3 cannon = shooter().assembly()->transform().position();
    // A press just beside the cannon's centre, held from 0.05 s to 0.6 s. The 60 frames after it
    // cover the release too, so a shot on either would show.
    script().Hold(Screen(cannon + glm::vec3(0.2f, -0.1f, 0.f)), Time::time() + 0.05, Time::time() + 0.6);
    Frames(60);
    EXPECT_EQ(shooter().currentBall(), next);
    EXPECT_EQ(shooter().nextBall(), current);
    EXPECT_FALSE(shooter().flyingBall);
    EXPECT_EQ(FlyingTokens(), 0);
    // After the release a press on the field fires the ball that was swapped forward.
    script().Tap(Screen(cannon + glm::vec3(-1.6f, -0.8f, 0.f)), Time::time() + 0.05);
    Frames(10);
    EXPECT_EQ(shooter().flyingBall.get(), next);
}

TEST_F(ShooterPlayTest, AHeldButtonWaitsOutABackwardRollThenFires) {
    Play(Record("1 2 3 4"));
    SphereController::Backward();
    script().Down(Screen(shooter().assembly()->transform().position() + glm::vec3(-1.6f, -0.8f, 0.f)),
                  Time::time() + 0.05);
    // 80 frames are 1.33 s, still inside the roll although the press came at 0.05 s. The 20 more
    // make 1.67 s, past its end, and the shot comes from the same held press.
    Frames(80);  // the roll lasts 1.5 s
    EXPECT_FALSE(shooter().flyingBall);
    Frames(20);
    EXPECT_TRUE(shooter().flyingBall);
}

TEST_F(ShooterPlayTest, BarLevelsKeepTheCannonWithinTheBar) {
    // Without markers the cannon stops at 4.5 to either side, so a touch at 5.3 leaves it there;
    // with them it stops at -2 and 3. A touch inside the range is followed exactly.
    struct Case {
        const char* mode;
        bool limited;  // markers at -2 and 3
        float touchX, cannonX;
    } cases[] = {
        {"Up", false, 5.3f, 4.5f},  {"Down", false, -5.3f, -4.5f}, {"Up", false, 1.f, 1.f},
        {"Down", true, -5.f, -2.f}, {"Up", true, 4.f, 3.f},        {"Up", true, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        json record = Record("1 2 3 4");
        record["shooterType"] = c.mode;
        record["cannonPosition"] = {0.0, -7.6};
        Play(record);
        // The markers belong to the scene, so they can be added only after Play has opened it, and
        // each case starts without them.
        if (c.limited) CannonRig::BuildBarLimits(engine->scene(), -2.f, 3.f, -7.6f);
        EXPECT_NEAR(shooter().assembly()->transform().position().y, -7.6f, 1e-5f);
        script().Down(Screen({c.touchX, -3.f, 0.f}), Time::time() + 0.05);
        Frames(6);
        ASSERT_TRUE(shooter().flyingBall) << c.mode << " " << c.touchX;
        EXPECT_NEAR(shooter().assembly()->transform().position().x, c.cannonX, 1e-4f)
            << c.mode << " " << c.touchX;
        Sphere* shot = shooter().flyingBall.get();
        const glm::vec3 from = shot->transform().position();
        // Two positions six frames apart show the direction. It is upwards for "Up" and "Down"
        // alike, even when the touch lies beyond the cannon's reach.
        Frames(6);
        const glm::vec3 to = shot->transform().position();
        EXPECT_NEAR(to.x, from.x, 1e-4f) << "straight up";
        EXPECT_GT(to.y, from.y);
        engine.reset();
    }
}

TEST_F(ShooterPlayTest, FiveBallsInTheHoleLoseTheLevelAndAClearedTrackWinsIt) {
    // Nobody fires in either case. Of seven balls the fifth to fall loses the level; two balls can
    // never reach five, so the track empties and the level is won.
    struct Case {
        const char* balls;
        bool won;
        const char* message;
    } cases[] = {
        {"1 2 3 4 1 2 3", false, "Level failed"},
        {"1 2", true, "Level complete!"},
    };
    for (const Case& c : cases) {
        // Eight times the default speed, so the chain reaches the hole well within the minute
        // allowed below.
        Play(Record(c.balls, 4.f));
        MainController* mc = MainController::instance.get();
        for (int i = 0; i < 60 * 60 && mc->status == MainController::Status::Playing; ++i) Frames(1);
        ASSERT_EQ(mc->status, MainController::Status::Completed) << c.balls;
        EXPECT_EQ(mc->isWin, c.won) << c.balls;
        if (!c.won) {
            EXPECT_EQ(mc->numBallFallHoles, 5);
        }
        // The dialog waits for the bonus points still flying.
        for (int i = 0; i < 60 * 5 && !DialogController::instance->IsDialogShowing(); ++i) Frames(1);
        auto* end = dynamic_cast<CompleteDialog*>(DialogController::instance->current());
        ASSERT_NE(end, nullptr) << c.balls;
        EXPECT_EQ(end->isWin, c.won);
        // The dialog holds a separate object for each outcome; the one that fits must be the
        // active one, and its title is looked up among its direct children.
        GameObject* look = (c.won ? end->complete : end->fail).get();
        ASSERT_TRUE(look && look->activeSelf());
        Text* title = nullptr;
        for (Transform* t : look->transform().children())
            if (t->gameObject()->name == "Title") title = t->gameObject()->GetComponent<Text>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, c.message);
        EXPECT_EQ(prefs.LogLines(c.won ? "won at" : "lost at"), 1);
        // The level is over: a held button fires nothing.
        script().Down(Screen(shooter().assembly()->transform().position() + glm::vec3(-1.6f, -0.8f, 0.f)),
                      Time::time() + 0.05);
        // Five frames are 0.083 s, enough for the press at 0.05 s to arrive.
        Frames(5);
        EXPECT_FALSE(shooter().flyingBall);
        engine.reset();
        // Emptied so that the next case counts only its own result line.
        prefs.log.clear();
    }
}

}  // namespace
}  // namespace lumo::test
