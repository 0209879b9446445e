#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "art/ComplimentArt.h"
#include "art/Painter.h"
#include "level/Compliment.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "progress/LevelController.h"
#include "scenes/LevelFeedback.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "services/Localization.h"
#include "support/EngineFixture.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"

namespace lumo::test {
namespace {

// The level scene's banner, sparks, bonus text and coins, as the scene builds them.
class LevelFeedbackTest : public EngineTest {
protected:
    ScopedPrefs prefs;
    TempDir records;

    void SetUp() override { Localization::Reset(); }
    void TearDown() override {
        LevelScene::recordsFolder.clear();
        Localization::Reset();
    }
    void OpenLevel() {
        const nlohmann::json record{
            {"speed", 0.5},
            {"colors", 4},
            {"paths", {{{"name", "Middle"}, {"nodes", {{-5.0, 5.5}, {4.6, 5.5}, {4.6, 1.5}}}}}},
            {"attacks", {{{"listBalls", "1 2 3 4 1 2 3 4"}}}}};
        WriteBytes(records.File("Level_1.json"), record.dump());
        LevelScene::recordsFolder = records.path();
        LevelController::SetCurrentLevel(1);
        engine.RegisterScene(SceneNames::LEVEL, [](Scene& s) { LevelScene::Build(s); });
        engine.LoadSceneNow(SceneNames::LEVEL);
        Frames(2);
    }
};

// The banners are painted with the words of the language in force when the level is built, and
// nothing the feedback shows during play is painted then: a banner, a bonus with its sparks and
// text, coins, a large run's burst.
TEST_F(LevelFeedbackTest, EveryPictureIsPaintedWithTheSceneInTheLanguageInForce) {
    ASSERT_TRUE(Localization::SetLanguage("FR"));
    OpenLevel();
    MainController* mc = MainController::instance.get();
    MonoUtils* registry = MonoUtils::instance.get();
    ASSERT_NE(mc, nullptr);
    ASSERT_NE(registry, nullptr);
    Compliment* banner = mc->compliment.get();
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->sprites.size(), size_t(ComplimentArt::BANNERS));
    for (int i = 0; i < ComplimentArt::BANNERS; ++i) {
        const std::string words = Localization::Text(LevelFeedback::BannerKey(ComplimentType(i)));
        EXPECT_EQ(banner->sprites[size_t(i)], ComplimentArt::Banner(i, words)) << words;
    }
    ASSERT_NE(mc->bonusSparks.get(), nullptr);
    ASSERT_NE(registry->coinFlight.get(), nullptr);

    RunFor(1.f);  // past the level's opening (what it paints then is not the feedback's)
    const uint64_t before = Painter::PicturesMade();
    EXPECT_TRUE(banner->DoTask(ComplimentType::Awesome));
    mc->GiveCompliment({1, 2, 0}, 8000);
    registry->SendCoins({-2, 0, 0});
    Instantiate(registry->longSameExplosion, {0, 0, 0});
    RunFor(0.5f);  // every spark and coin has left
    EXPECT_EQ(Painter::PicturesMade(), before);
    EXPECT_NE(scene().Find("BonusSpark"), nullptr);
    EXPECT_NE(scene().Find("Coin"), nullptr);
    EXPECT_NE(scene().Find("BonusText"), nullptr);
    RunFor(3.f);
    EXPECT_EQ(mc->PointsInFlight(), 0);
    EXPECT_EQ(scene().Find("BonusSpark"), nullptr) << "the sparks have landed";
    EXPECT_EQ(scene().Find("Coin"), nullptr) << "the coins have landed";
}

}  // namespace
}  // namespace lumo::test
