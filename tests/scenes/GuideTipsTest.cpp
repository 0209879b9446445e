#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "level/BallShooter.h"
#include "level/Guide.h"
#include "level/GuideController.h"
#include "level/MainController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "progress/LevelController.h"
#include "scenes/GuideTips.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "services/Localization.h"
#include "support/EngineFixture.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"
#include "ui/Text.h"

namespace lumo::test {
namespace {

using Type = Guide::Type;
using json = nlohmann::json;

// The real level scene on records of our own: level 3 has the second boss, the others none.
class GuideTipsTest : public EngineTest {
protected:
    ScopedPrefs prefs;
    TempDir records;

    void SetUp() override {
        Localization::Reset();
        for (int level : {1, 2, 3}) {
            json r{{"speed", 0.5f},
                   {"colors", 4},
                   {"paths", {{{"name", "Top"}, {"nodes", {{-5.0, 7.5}, {0.0, 7.0}, {4.8, 7.5}}}}}},
                   {"attacks", {{{"listBalls", "1 2 3 4 1 2 3 4"}}}}};
            if (level == 3) r["boss2"] = true;
            WriteBytes(records.File("Level_" + std::to_string(level) + ".json"), r.dump());
        }
        LevelScene::recordsFolder = records.path();
        engine.RegisterScene(SceneNames::LEVEL, [](Scene& s) { LevelScene::Build(s); });
    }
    void TearDown() override {
        LevelScene::recordsFolder.clear();
        Localization::Reset();
    }

    void Open(int level) {
        LevelController::SetCurrentLevel(level);
        engine.LoadSceneNow(SceneNames::LEVEL);
        Frames(2);
    }
    Guide* Tip(Type type) { return GuideController::instance->GetGuide(type); }
};

TEST_F(GuideTipsTest, WhichTipsShowAtTheStartOfALevel) {
    const struct {
        const char* name;
        int level;
        bool swapDoneBefore, bossDoneBefore;
        bool swapShows, bossShows;
    } cases[] = {
        {"first level, fresh install", 1, false, false, false, false},
        {"second level, fresh install", 2, false, false, true, false},
        {"second level, swap tip finished before", 2, true, false, false, false},
        {"boss-2 level, fresh install", 3, false, false, true, true},
        {"boss-2 level, boss tip finished before", 3, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Guide::SetDone(Type::SwitchBalls, c.swapDoneBefore);
        Guide::SetDone(Type::BeatBoss2, c.bossDoneBefore);
        Open(c.level);
        ASSERT_NE(Tip(Type::SwitchBalls), nullptr);
        ASSERT_NE(Tip(Type::BeatBoss2), nullptr) << "every level scene has the boss tip";
        EXPECT_EQ(GuideController::instance->IsShowing(Type::SwitchBalls), c.swapShows);
        EXPECT_EQ(GuideController::instance->IsShowing(Type::BeatBoss2), c.bossShows);
        EXPECT_EQ(Tip(Type::TipSkipBall), nullptr);
        EXPECT_EQ(Tip(Type::TipSwitchBalls), nullptr);
        EXPECT_EQ(Guide::IsDone(Type::SwitchBalls), c.swapDoneBefore) << "starting a level finishes nothing";
        EXPECT_EQ(Guide::IsDone(Type::BeatBoss2), c.bossDoneBefore);
    }
}

TEST_F(GuideTipsTest, TheBossTipReadsItsTextAndGoesByItself) {
    Localization::SetLanguage("FR");
    Open(3);
    Guide* boss = Tip(Type::BeatBoss2);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->messageText->text, Localization::Text(MainController::BEAT_BOSS2_TIP));
    EXPECT_NE(boss->messageText->text, MainController::BEAT_BOSS2_TIP) << "the table has the text";
    RunFor(GuideTips::BOSS_TIP_SECONDS - 0.2f);
    EXPECT_TRUE(boss->IsShowing());
    EXPECT_FALSE(Guide::IsDone(Type::BeatBoss2));
    RunFor(0.3f);
    EXPECT_FALSE(boss->IsShowing());
    EXPECT_TRUE(Guide::IsDone(Type::BeatBoss2));
    EXPECT_TRUE(Tip(Type::SwitchBalls)->IsShowing()) << "the swap tip waits for its press";
}

TEST_F(GuideTipsTest, TheSwapTipShowsOnAFreshInstallAndNeverAgainOnceTheCannonIsPressed) {
    Open(2);
    ASSERT_TRUE(Tip(Type::SwitchBalls)->IsShowing());
    Open(2);  // leaving the level unfinished changes nothing
    ASSERT_TRUE(Tip(Type::SwitchBalls)->IsShowing());
    BallShooter::instance->OnCannonPointerDown();
    EXPECT_FALSE(Tip(Type::SwitchBalls)->IsShowing());
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        Open(level);
        EXPECT_FALSE(Tip(Type::SwitchBalls)->IsShowing());
    }
}

TEST_F(GuideTipsTest, NoTipOverALevelThatCannotBeLoaded) {
    Open(7);  // no record
    ASSERT_FALSE(MainController::instance->loadError.empty());
    EXPECT_FALSE(GuideController::instance->IsShowing());
    EXPECT_FALSE(Guide::IsDone(Type::SwitchBalls)) << "hidden, not finished";
}

}  // namespace
}  // namespace lumo::test
