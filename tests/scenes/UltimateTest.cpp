#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "art/Painter.h"
#include "chain/SphereController.h"
#include "level/MonoUtils.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/UiImage.h"
#include "progress/CPlayerPrefs.h"
#include "progress/Utils.h"
#include "scenes/FooterRig.h"
#include "support/RefusingStore.h"
#include "ui/Button.h"

namespace lumo::test {
namespace {

using T = Sphere::Type;

class UltimateTest : public FooterRig {};

// Below the full charge a press does nothing; at the full charge it empties the charge and loads a
// breaker, by click and by the U key alike. The ring shows charge / 800, and a full charge glows.
TEST_F(UltimateTest, AtSevenHundredFiftyNothingAtEightHundredTheChargeGoesAndABreakerLoads) {
    struct Case {
        int charge;
        bool byKey;
        bool fires;
    };
    for (const Case& c : {Case{750, false, false}, Case{750, true, false}, Case{800, false, true},
                          Case{800, true, true}, Case{1250, false, true}}) {
        SCOPED_TRACE(std::to_string(c.charge) + (c.byKey ? " by key" : " by click"));
        TearDown();
        used.clear();
        engine.LoadSceneNow(SceneNames::LEVEL);
        Open();
        UltiMate& ultimate = *UltiMate::instance;
        EXPECT_EQ(ultimate.max, 800.f);
        MainController::a = c.charge;
        Frames(1);
        EXPECT_FLOAT_EQ(ultimate.ultimate->fillAmount, std::min(1.f, float(c.charge) / 800.f));
        EXPECT_EQ(ultimate.glow->activeSelf(), c.fires);
        const T before = CurrentType();
        if (c.byKey)
            engine.input().PushKeyDown(Input::Key::U);
        else
            ultimate.button->Click();
        Frames(2);
        EXPECT_EQ(MainController::a, c.fires ? 0 : c.charge);
        EXPECT_EQ(CurrentType(), c.fires ? T::BanhSet : before);
        EXPECT_EQ(used, c.fires ? std::vector<int>{UltiMate::BOOSTER_ID} : std::vector<int>{});
        EXPECT_FLOAT_EQ(ultimate.ultimate->fillAmount, c.fires ? 0.f : float(c.charge) / 800.f);
        EXPECT_FALSE(ultimate.glow->activeSelf());
    }
}

// Once the level has ended the charge is kept for the next level.
TEST_F(UltimateTest, AFullChargeIsKeptWhenTheLevelHasEnded) {
    Open();
    MainController::a = 800;
    MainController::instance->status = MainController::Status::Completed;
    EXPECT_FALSE(UltiMate::instance->Onclick());
    EXPECT_EQ(MainController::a, 800);
    EXPECT_TRUE(used.empty());
}

// A breaker shot into the chain takes the ball it touches and up to four on each side, inserts
// nothing, and leaves the play state normal.
TEST_F(UltimateTest, ABreakerShotTakesNineBallsOutOfTheChain) {
    json record = Record();
    record["speed"] = 0.5;
    record["paths"] = {{{"name", "Fold"}, {"nodes", {{-6.3, 5.0}, {4.8, 5.0}, {4.8, 2.0}, {-4.0, 2.0}}}}};
    record["attacks"] = {{{"listBalls", "1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4 1 2"}}};
    Open(record);
    SphereController& chain = *MainController::instance->sphereControllers[0];
    // Eighteen balls and the closing pusher.
    for (int i = 0; i < 60 * 10 && chain.spheres.size() < 19; ++i) Frames(1);
    ASSERT_EQ(chain.spheres.size(), 19u);
    // The seventh ball on the lower row, in the open (nothing between it and the cannon).
    auto inTheOpen = [&] {
        const glm::vec3 p = chain.spheres[6]->transform().position();
        return p.y < 3.f && p.x < 1.f;
    };
    for (int i = 0; i < 60 * 30 && !inTheOpen(); ++i) Frames(1);
    ASSERT_TRUE(inTheOpen());
    const size_t painted = Painter::PicturesMade();
    MainController::a = 800;
    UltiMate::instance->button->Click();
    Frames(1);
    ASSERT_EQ(CurrentType(), T::BanhSet);
    EXPECT_EQ(Painter::PicturesMade(), painted) << "the breaker ball was painted with the level";

    // Aim at that ball where it will be when the shot gets there (it rolls left).
    const glm::vec3 at = chain.spheres[6]->transform().position() + glm::vec3(-0.4f, 0.f, 0.f);
    Ref<Sphere> shot(Current());
    Shooter().Shoot(at);
    uint64_t paintedOnContact = 0;
    for (int i = 0; i < 120 && shot; ++i) {
        const uint64_t before = Painter::PicturesMade();
        Frames(1);
        if (!shot) paintedOnContact = Painter::PicturesMade() - before;
    }
    EXPECT_FALSE(shot) << "the breaker is used up";
    EXPECT_EQ(paintedOnContact, 0u) << "its bursts were painted with the level";
    Frames(2);
    ASSERT_EQ(MainController::instance->numBallFallHoles, 0);
    EXPECT_EQ(chain.spheres.size(), 19u - 9u);
    for (const Ref<Sphere>& s : chain.spheres) EXPECT_NE(s->type, T::BanhSet);
    UntilNormal();
    EXPECT_TRUE(GameState::IsNormal());
}

class StockTest : public FooterRig {};

// A spent booster is on disk at once: what the last commit left holds the stock spent.
TEST_F(StockTest, SpentStockIsCommittedAtOnce) {
    auto owned = std::make_unique<RefusingStore>();
    RefusingStore* game = owned.get();
    auto before = PreferenceStore::Install(std::move(owned));
    Open();
    Booster(2)->button->Click();
    Frames(1);
    ASSERT_EQ(Korvane::Utils::GetBoosterNumber(2), 1);
    // Opened afresh from what was committed.
    auto reopened = std::make_unique<MemoryPreferenceStore>();
    for (const auto& [key, value] : game->disk)
        std::visit(
            [&, k = key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int32_t>)
                    reopened->SetInt(k, v);
                else if constexpr (std::is_same_v<V, float>)
                    reopened->SetFloat(k, v);
                else
                    reopened->SetString(k, v);
            },
            value);
    auto running = PreferenceStore::Install(std::move(reopened));
    CPlayerPrefs::ResetSwitches();
    EXPECT_EQ(Korvane::Utils::GetBoosterNumber(2), 1);
    EXPECT_EQ(Korvane::Utils::GetBoosterNumber(1), 2);
    PreferenceStore::Install(std::move(running));
    engine.LoadSceneNow(SceneNames::LEVEL);
    PreferenceStore::Install(std::move(before));
}

// A stock the store cannot give back sensibly never crashes the footer, never shows below 0 and is
// never spent below 0: unreadable values count as the default (the store logs them), negative ones
// as 0 (logged here), and a huge one shows as "99+".
TEST_F(StockTest, AStoredStockThatIsNotASensibleCountIsShownAndSpentSafely) {
    struct Case {
        const char* name;
        std::function<void(StockTest&)> store;
        std::string shown;
        bool plus;
        FooterBooster::Outcome press;
        int after;  // the stock read back after the press
        const char* logged;
    };
    using O = FooterBooster::Outcome;
    const std::string key = Korvane::Utils::BoosterKey(1);
    const std::vector<Case> cases = {
        {"not a number", [key](StockTest&) { CPlayerPrefs::SetString(key, "lots"); }, "2", false, O::Used, 1,
         "booster_1_number"},
        {"not even encrypted", [key](StockTest& t) { t.prefs.store().SetString(key, "%%%"); }, "2", false,
         O::Used, 1, "booster_1_number"},
        {"past the int range", [key](StockTest&) { CPlayerPrefs::SetString(key, "99999999999"); }, "2", false,
         O::Used, 1, "booster_1_number"},
        {"negative", [](StockTest&) { Korvane::Utils::SetBoosterNumber(1, -5); }, "0", true, O::ShopAsked, -5,
         "counts as 0"},
        {"the lowest int", [](StockTest&) { Korvane::Utils::SetBoosterNumber(1, INT_MIN); }, "0", true,
         O::ShopAsked, INT_MIN, "counts as 0"},
        {"huge", [](StockTest&) { Korvane::Utils::SetBoosterNumber(1, INT_MAX); }, "99+", false, O::Used,
         INT_MAX - 1, nullptr},
        {"just shown whole", [](StockTest&) { Korvane::Utils::SetBoosterNumber(1, 99); }, "99", false,
         O::Used, 98, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        engine.LoadSceneNow(SceneNames::LEVEL);
        prefs.store().DeleteAll();
        CPlayerPrefs::ResetSwitches();
        prefs.log.clear();
        shopAsked.clear();
        c.store(*this);
        Open();
        Frames(1);
        EXPECT_EQ(Shown(1), c.shown);
        EXPECT_EQ(PlusShown(1), c.plus);
        EXPECT_EQ(Booster(1)->OnClick(), c.press);
        Frames(1);
        EXPECT_EQ(Korvane::Utils::GetBoosterNumber(1), c.after);
        EXPECT_EQ(shopAsked.size(), c.press == O::ShopAsked ? 1u : 0u);
        if (c.logged) EXPECT_GE(prefs.LogLines(c.logged), 1);
    }
}

}  // namespace
}  // namespace lumo::test
