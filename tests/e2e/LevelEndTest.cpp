#include <gtest/gtest.h>

#include <memory>

#include "level/AutoPlayer.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "support/ScopedPrefs.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

// Plays the current level with the autoplayer until the end notice is up, then taps once.
// Returns whether the level was won.
bool PlayToEndAndTap(Engine& engine) {
    engine.GetOrAddSystem<AutoPlayer>();
    bool won = false;
    for (int frame = 0; frame < 60 * 600; ++frame) {
        engine.Step(1.f / 60.f);
        MainController* mc = MainController::instance.get();
        if (mc && mc->status == MainController::Status::Completed) {
            won = mc->isWin;
            break;
        }
    }
    for (int frame = 0; frame < 90; ++frame) engine.Step(1.f / 60.f);  // the notice waits before a tap counts
    engine.input().PushPointerDown({540.f, 960.f});
    engine.input().PushPointerUp({540.f, 960.f});
    for (int frame = 0; frame < 3; ++frame) engine.Step(1.f / 60.f);
    return won;
}

TEST(LevelEndTest, AWinMovesOnToTheNextLevelAndStoresItsStars) {
    ScopedPrefs prefs;
    Random::Seed(1);
    LevelController::SetCurrentLevel(1);
    auto engine = std::make_unique<Engine>();
    engine->RegisterScene(SceneNames::LEVEL, [](Scene& s) { LevelScene::Build(s); });
    engine->LoadSceneNow(SceneNames::LEVEL);
    ASSERT_TRUE(PlayToEndAndTap(*engine)) << "the autoplayer wins level 1 with seed 1";
    EXPECT_EQ(LevelController::GetCurrentLevel(), 2);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 2);
    EXPECT_GE(LevelController::GetNumStar(1, -1), 1);
    MainController* mc = MainController::instance.get();
    ASSERT_NE(mc, nullptr);
    EXPECT_EQ(mc->level, 2);  // the scene was rebuilt for the next level
}

}  // namespace
}  // namespace lumo::test
