#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "level/BallShooter.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ScriptedInput.h"
#include "platform/Time.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "support/LevelSceneStart.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

using json = nlohmann::json;

// A bomb rain on the real level scene while the player holds the fire button, aimed off the field
// so that every shot flies until the boundary takes it.
class BombRainPlayTest : public ::testing::Test {
protected:
    ScopedPrefs prefs;
    TempDir records;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        // A long, slow chain in two rows along the top, clear of the cannon's line of fire.
        const json record{
            {"speed", 0.3},
            {"colors", 4},
            {"paths", {{{"name", "Zigzag"}, {"nodes", {{-5.0, 8.5}, {4.8, 8.5}, {4.8, 7.5}, {-2.0, 7.5}}}}}},
            {"attacks", {{{"listBalls", "1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4"}}}},
            {"numberChangeColorBallMax", 0}};
        WriteBytes(records.File("Level_1.json"), record.dump());
        LevelScene::recordsFolder = records.path();
        Random::Seed(7);
        engine = OpenLevelScene(1);
        Frames(2);
        ASSERT_TRUE(MainController::instance);
        ASSERT_TRUE(MainController::instance->loadError.empty()) << MainController::instance->loadError;
        ASSERT_TRUE(BallShooter::instance);
        ASSERT_TRUE(MonoUtils::instance);
    }
    void TearDown() override {
        engine.reset();
        LevelScene::recordsFolder.clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.f / 60.f);
    }
    // Every ball the cannon fired, noted on the frame it left.
    std::vector<Ref<Sphere>> shots;
    void NoteShot() {
        Sphere* flying = BallShooter::instance->flyingBall.get();
        if (flying && (shots.empty() || !shots.back().Is(flying))) shots.push_back(flying);
    }
    int ShotsInFlight() const {
        int n = 0;
        for (const Ref<Sphere>& r : shots)
            if (Sphere* s = r.get()) n += s->status == Sphere::Status::Flying;
        return n;
    }
    // Balls holding a flight of their own that the cannon did not fire: the rain's bombs.
    std::vector<Sphere*> BombsFalling() {
        std::vector<Sphere*> out;
        for (Sphere* s : engine->scene().FindObjectsOfType<Sphere>())
            if (s->holdsFlight() &&
                std::none_of(shots.begin(), shots.end(), [&](const Ref<Sphere>& r) { return r.Is(s); }))
                out.push_back(s);
        return out;
    }
    static int FlyingTokens() {
        int n = 0;
        for (GameState::State s : GameState::states()) n += s == GameState::State::Flying;
        return n;
    }
};

// Holding the button through a whole rain never puts two shots in the air; while bombs fall the
// cannon waits, and it fires again once the rain is over.
TEST_F(BombRainPlayTest, AHeldButtonNeverHasTwoShotsInFlightAndFiresAgainAfterTheRain) {
    // Let the chain come in, then hold the button aimed up the left side under the chain: each shot
    // flies for about a second before it leaves the field, longer than the cannon takes to reload.
    Frames(60 * 4);
    BallShooter& shooter = *BallShooter::instance;
    const glm::vec3 away{-5.f, 5.f, 0.f};
    engine->GetOrAddSystem<ScriptedInput>().Down(ScriptedInput::ScreenPoint(away), Time::time() + 0.05);
    Frames(30);
    ASSERT_TRUE(shooter.flyingBall) << "the held button fires";

    MonoUtils& registry = *MonoUtils::instance;
    registry.StartCoroutine(registry.RainBomb());
    std::vector<Ref<Sphere>> bombs;
    int mostBombsAtOnce = 0;
    NoteShot();
    size_t shotsBeforeRain = shots.size(), shotsWhenRainEnded = 0;
    float rainOverAt = -1;
    for (int i = 0; i < 60 * 16; ++i) {
        Frames(1);
        NoteShot();
        const std::vector<Sphere*> falling = BombsFalling();
        mostBombsAtOnce = std::max(mostBombsAtOnce, int(falling.size()));
        for (Sphere* t : falling)
            if (std::none_of(bombs.begin(), bombs.end(), [&](const Ref<Sphere>& b) { return b.Is(t); }))
                bombs.push_back(t);
        ASSERT_LE(ShotsInFlight(), 1) << "two shots in flight at " << Time::time() << " s";
        if (rainOverAt < 0 && registry.numDroppingBomb == 0) {
            rainOverAt = Time::time();
            shotsWhenRainEnded = shots.size();
        }
        if (rainOverAt >= 0 && shots.size() >= shotsWhenRainEnded + 3) break;
    }
    EXPECT_EQ(bombs.size(), 6u);
    EXPECT_EQ(mostBombsAtOnce, 1) << "a bomb falls only while nothing else flies";
    EXPECT_GE(rainOverAt, 0.f) << "the rain ended";
    EXPECT_EQ(shotsWhenRainEnded, shotsBeforeRain) << "the cannon waits while the rain runs";
    EXPECT_GE(shots.size(), shotsWhenRainEnded + 3) << "the held button fires again after the rain";
    EXPECT_EQ(MainController::instance->status, MainController::Status::Playing);

    // Released, the last shot leaves the field and no flight token is left behind.
    engine->GetOrAddSystem<ScriptedInput>().Up(ScriptedInput::ScreenPoint(away), Time::time() + 0.02);
    for (int i = 0; i < 120 && !GameState::IsNormal(); ++i) Frames(1);
    EXPECT_EQ(FlyingTokens(), 0);
}

}  // namespace
}  // namespace lumo::test
