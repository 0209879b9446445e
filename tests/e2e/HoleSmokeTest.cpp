/*
 * Plays one whole level from a record written to a temporary folder and follows the hole's smoke
 * in two places, the flag on the chain controller and the object in the scene. The record must be
 * on disk and its folder set before the scene opens. That folder setting is static and outlives
 * the engine, so it is cleared at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "chain/SphereController.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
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

// Two balls roll into the hole of the real level scene: the warning smoke rises as they near it,
// the cleared track wins the level, and the smoke is gone once the level is over.
TEST(HoleSmokeTest, TheWarningSmokeGoesAfterAWin) {
    ScopedPrefs prefs;
    TempDir records;
    // The doubled braces make arrays, here of one path and one attack.
    const json record{{"speed", 1.0},
                      {"colors", 4},
                      {"paths", {{{"name", "Top"}, {"nodes", {{-5.0, 7.5}, {0.0, 7.0}, {4.8, 7.5}}}}}},
                      {"attacks", {{{"listBalls", "1 2"}}}}};
    WriteBytes(records.File("Level_1.json"), record.dump());
    LevelScene::recordsFolder = records.path();
    Random::Seed(1);
    auto engine = OpenLevelScene(1);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.f / 60.f);
    };
    auto smokeInScene = [&] { return engine->scene().Find("SmokeHole") != nullptr; };
    frames(2);
    MainController* mc = MainController::instance.get();
    ASSERT_TRUE(mc && mc->loadError.empty());
    ASSERT_EQ(mc->sphereControllers.size(), 1u);
    SphereController* chain = mc->sphereControllers[0].get();

    bool smokeSeen = false;
    // At most 3600 frames, a minute of game time, so a level that never ends fails the status
    // check instead of hanging.
    for (int i = 0; i < 60 * 60 && mc->status == MainController::Status::Playing; ++i) {
        frames(1);
        // Latches once flag and object are both there in the same frame.
        smokeSeen = smokeSeen || (chain->smokeHole && smokeInScene());
    }
    ASSERT_EQ(mc->status, MainController::Status::Completed);
    ASSERT_TRUE(mc->isWin);
    EXPECT_TRUE(smokeSeen) << "the front ball came near the hole";
    frames(60);
    EXPECT_FALSE(chain->smokeHole);
    EXPECT_FALSE(smokeInScene());
    engine.reset();
    LevelScene::recordsFolder.clear();
}

}  // namespace
}  // namespace lumo::test
