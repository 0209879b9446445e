/*
 * Builds the real level scene from small records written to a temporary folder and checks when its
 * two guide tips show, hide and count as done. Each test opens a level through the fixture, then
 * acts on the live scene through the GuideController, BallShooter and MainController instances.
 * Whether a tip is done is kept outside the scene, so it carries over from one opened level to the
 * next, and several tests rely on that. The last test draws the scene off-screen and judges the
 * swap tip by its pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "level/BallShooter.h"
#include "level/Guide.h"
#include "level/GuideController.h"
#include "level/MainController.h"
#include "platform/GameObject.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "platform/Scene.h"
#include "platform/UiElement.h"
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

    // The records must be on disk and the folder set before a level is opened, because the
    // registered builder runs only when the scene loads.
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
    // The records folder and the language are static and outlive the fixture, so both are put back
    // for the next test.
    void TearDown() override {
        LevelScene::recordsFolder.clear();
        Localization::Reset();
    }

    // The level number is set before the load, since the scene takes no level argument. The record
    // is read in the first frame and the tracks are made in the second, so checks made after this
    // see a level that has started.
    void Open(int level) {
        LevelController::SetCurrentLevel(level);
        engine.LoadSceneNow(SceneNames::LEVEL);
        Frames(2);
    }
    // Gives null for a type the scene holds no tip for, which the first test uses to show that two
    // types are absent.
    Guide* Tip(Type type) { return GuideController::instance->GetGuide(type); }
};

TEST_F(GuideTipsTest, WhichTipsShowAtTheStartOfALevel) {
    // The swap tip needs a level after the first and must not be done yet. The boss tip follows
    // the record alone: in the last row it is already done and still shows.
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
        // Both flags are written for every case, true or false, because a value left by the case
        // before would otherwise decide what shows. This has to come before the level opens.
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
    // Stops just short of the tip's time, and the 0.3 s run further down carries it about 0.1 s
    // past. The two checks together pin the hiding to that moment.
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
    // The press both hides the tip and finishes it for good, so the levels opened next, 2 and 3,
    // start without it although each would show it on a fresh install.
    BallShooter::instance->OnCannonPointerDown();
    EXPECT_FALSE(Tip(Type::SwitchBalls)->IsShowing());
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        Open(level);
        EXPECT_FALSE(Tip(Type::SwitchBalls)->IsShowing());
    }
}

TEST_F(GuideTipsTest, TipsGoUnfinishedWhenTheLevelEnds) {
    Open(3);
    ASSERT_TRUE(GuideController::instance->IsShowing(Type::SwitchBalls));
    ASSERT_TRUE(GuideController::instance->IsShowing(Type::BeatBoss2));
    // Ending the level hides both tips but leaves them not done, so a player who never pressed the
    // cannon gets the swap tip again in the next level.
    MainController::instance->OnComplete();
    Frames(1);
    EXPECT_FALSE(GuideController::instance->IsShowing());
    EXPECT_FALSE(Guide::IsDone(Type::SwitchBalls));
    EXPECT_FALSE(Guide::IsDone(Type::BeatBoss2));
    // The boss tip's auto-hide went with it: it does not finish the tip later.
    Frames(6 * 60);
    EXPECT_FALSE(Guide::IsDone(Type::BeatBoss2));
    Open(2);
    EXPECT_TRUE(GuideController::instance->IsShowing(Type::SwitchBalls)) << "still to be learnt";
}

TEST_F(GuideTipsTest, NoTipOverALevelThatCannotBeLoaded) {
    // SetUp writes records for levels 1 to 3 only, so this one ends in a load error. The assertion
    // on that error makes sure the hidden tip has this cause.
    Open(7);  // no record
    ASSERT_FALSE(MainController::instance->loadError.empty());
    EXPECT_FALSE(GuideController::instance->IsShowing());
    EXPECT_FALSE(Guide::IsDone(Type::SwitchBalls)) << "hidden, not finished";
}

// What the player sees: the cream bubble beside the cannon with dark writing in it, and after the
// first press on the cannon, the field there again.
TEST_F(GuideTipsTest, TheSwapTipIsDrawnBesideTheCannonUntilThePress) {
    RenderSystem& render = engine.GetOrAddSystem<RenderSystem>();
    OffscreenBackend* off = render.SetBackend(std::make_unique<OffscreenBackend>());
    ASSERT_TRUE(off->ok());
    Open(2);
    const UiElement* box = Tip(Type::SwitchBalls)->content->GetComponent<UiElement>();
    const UiElement* text = Tip(Type::SwitchBalls)->messageText->gameObject()->GetComponent<UiElement>();
    // Share of the pixels of a rectangle that are cream, and that are dark ink.
    auto look = [&](const RectF& r) {
        Frames(1);
        ImagePtr frame = off->ReadPixels();
        int cream = 0, ink = 0, n = 0;
        // Looks at every second pixel both ways, about a quarter of the area, and divides by the
        // number looked at, so the rectangle must not be empty. Cream needs red above 0.9 and ink
        // red below 0.4, so no pixel counts as both.
        for (int y = int(r.y); y < int(r.y + r.h); y += 2)
            for (int x = int(r.x); x < int(r.x + r.w); x += 2, ++n) {
                const Color c = frame->GetPixel(x, y);
                cream += c.r > 0.9f && c.g > 0.8f && c.b > 0.6f;
                ink += c.r < 0.4f && c.g < 0.3f && c.b < 0.3f && c.r > c.b;
            }
        return std::pair<float, float>(float(cream) / n, float(ink) / n);
    };
    // Taken once while the tip shows, so that the look after the press measures the same patch of
    // screen.
    const RectF inside = text->ScreenRect();
    const auto [cream, ink] = look(inside);
    EXPECT_GT(cream, 0.5f) << "the bubble";
    EXPECT_GT(ink, 0.05f) << "the writing";
    EXPECT_LT(box->ScreenRect().x + box->ScreenRect().w, UiElement::kCanvasWidth);

    BallShooter::instance->OnCannonPointerDown();
    const auto [creamAfter, inkAfter] = look(inside);
    EXPECT_LT(creamAfter, 0.02f) << "gone with the press";
    EXPECT_LT(inkAfter, 0.02f);
}

}  // namespace
}  // namespace lumo::test
