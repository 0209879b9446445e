/*
 * Presses the footer's boosters by click, number key and pointer tap and checks what a press costs
 * and does. An accepted press takes one from the stock, shows in the badge and tells the level,
 * which FooterRig notes in `used`; with an empty stock the shop is asked, noted in `shopAsked`.
 * The tests compare these with the cannon's ball and the game state. Prefs and the noted lists
 * outlive a scene, so the loops over cases start afresh each time: TearDown, a load, cleared lists
 * and prefs, then Open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/MonoUtils.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ScriptedInput.h"
#include "platform/Time.h"
#include "platform/UiElement.h"
#include "progress/Utils.h"
#include "scenes/FooterRig.h"
#include "ui/Button.h"

namespace lumo::test {
namespace {

using Outcome = FooterBooster::Outcome;
using T = Sphere::Type;

// Public, because the lambdas in the case tables call the members through a FooterBoosterTest&,
// and C++ does not let a test's derived class reach protected members of its base that way. Click
// needs an ID that Booster can find, as it does not check for null.
class FooterBoosterTest : public FooterRig {
public:
    // An ASSERT that fails inside Open returns only from Open, but GoogleTest then skips the test
    // body.
    void SetUp() override { Open(); }
    // A click on the booster's button, as the pointer would give it.
    void Click(int id) { Booster(id)->button->Click(); }
    int Stock(int id) { return Korvane::Utils::GetBoosterNumber(id); }
};

TEST_F(FooterBoosterTest, TheLastBombIsSpentOnceThenTheShopIsAskedAndNothingSpent) {
    // A fresh stock holds 2 of each booster, so this leaves the last bomb.
    Korvane::Utils::ChangeBoosterNumber(1, -1);
    ASSERT_EQ(Shown(1), "1");
    ASSERT_NE(CurrentType(), T::Bomb);

    Click(1);
    EXPECT_EQ(Shown(1), "0") << "the badge follows the stock at once";
    EXPECT_TRUE(PlusShown(1));
    // The click has already paid; the bomb itself is looked for a frame later, once the cannon has
    // had its update.
    Frames(1);
    EXPECT_EQ(CurrentType(), T::Bomb);
    EXPECT_EQ(Stock(1), 0);
    EXPECT_EQ(used, std::vector<int>{1});

    // Already a bomb: nothing, not even the shop.
    EXPECT_EQ(Booster(1)->OnClick(), Outcome::Refused);
    Frames(1);
    EXPECT_EQ(Stock(1), 0);
    EXPECT_TRUE(shopAsked.empty());

    // The bomb leaves; the next ball is plain and the stock empty: the shop is asked, nothing spent.
    FireAway();
    Frames(1);
    ASSERT_NE(CurrentType(), T::Bomb);
    // Compared by address later, to tell the same ball from a new one of the same type.
    const Sphere* before = Current();
    Click(1);
    Frames(1);
    EXPECT_EQ(shopAsked, std::vector<int>{1});
    EXPECT_EQ(Stock(1), 0);
    EXPECT_EQ(Shown(1), "0");
    EXPECT_EQ(Current(), before) << "the ball stays as it was";
    EXPECT_EQ(used, std::vector<int>{1});
}

TEST_F(FooterBoosterTest, BackwardDuringAFlightDoesNothingAndCostsNothing) {
    const int stock = Stock(4);
    Ref<Sphere> shot = FireAway();
    Frames(3);
    // The refusals below mean something only while the shot is in the air.
    ASSERT_TRUE(shot && shot->status == Sphere::Status::Flying);
    EXPECT_EQ(Booster(4)->OnClick(), Outcome::Refused);
    Click(4);
    Frames(1);
    EXPECT_FALSE(GameState::IsBackwarding());
    EXPECT_EQ(Stock(4), stock);
    EXPECT_TRUE(used.empty());

    // Once the shot has gone, the same press rolls the chain back.
    UntilNormal();
    // UntilNormal gives up quietly after 300 frames, leaving it to the checks below to notice. The
    // roll-back starts inside the click, with no frame needed.
    Click(4);
    EXPECT_TRUE(GameState::IsBackwarding());
    EXPECT_EQ(Stock(4), stock - 1);
    EXPECT_EQ(used, std::vector<int>{4});
}

// A press the booster cannot use now changes nothing: not the stock, not the badge, not the balls,
// and the level hears of no booster.
TEST_F(FooterBoosterTest, EveryRefusedPressCostsNothing) {
    struct Case {
        const char* name;
        int id;
        std::function<void(FooterBoosterTest&)> before;
        // Ignored is expected once the level has ended, Refused in the other cases.
        Outcome expected;
        bool ballStays = true;  // false: what `before` asked for is still on its way
    };
    const std::vector<Case> cases = {
        {"the level has ended", 1,
         [](FooterBoosterTest&) { MainController::instance->status = MainController::Status::Completed; },
         Outcome::Ignored},
        {"a rain is falling", 0, [](FooterBoosterTest& t) { t.Click(0); }, Outcome::Refused},
        {"a bomb is loaded", 1,
         [](FooterBoosterTest& t) {
             // Made by the cannon directly, so no stock is spent and `used` stays empty.
             t.Shooter().CreateBomb();
             t.Step(1);
         },
         Outcome::Refused},
        {"wild balls are loaded", 2,
         [](FooterBoosterTest& t) {
             t.Shooter().CreateMultiColors();
             t.Step(1);
         },
         Outcome::Refused},
        {"a colour-changer is loaded", 3,
         [](FooterBoosterTest& t) {
             t.Shooter().CreateColor();
             t.Step(1);
         },
         Outcome::Refused},
        {"a bomb asked for this frame is not made yet", 1, [](FooterBoosterTest& t) { t.Click(1); },
         Outcome::Refused, false},
        {"a bomb asked for during a swap waits for it", 1,
         [](FooterBoosterTest& t) {
             // The swap has to start first; two frames later the bomb is still waiting, so another
             // press is refused.
             t.Shooter().ExchangeBalls();
             t.Click(1);
             t.Step(2);
         },
         Outcome::Refused, false},
        {"a shot is flying (roll back)", 4, [](FooterBoosterTest& t) { t.FireAway(); }, Outcome::Refused},
        {"the chain rolls back already", 4, [](FooterBoosterTest& t) { t.Click(4); }, Outcome::Refused},
        {"no such booster", 1, [](FooterBoosterTest& t) { t.Booster(1)->boosterNumber->boosterID = 7; },
         Outcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old subscription and scene go first, then the lists and prefs, and Open comes last
        // so that the new level starts from the fresh stock.
        TearDown();
        engine.LoadSceneNow(SceneNames::LEVEL);
        used.clear();
        shopAsked.clear();
        prefs.store().DeleteAll();
        Open();
        c.before(*this);
        std::vector<int> stock;
        // Read after `before`, which may itself spend: in the rain case booster 0 goes from 2 to
        // 1, and 1 is what must remain. IDs run to 7 because one case points a badge at ID 7.
        for (int id = 0; id <= 7; ++id) stock.push_back(Stock(id));
        const std::vector<int> usedBefore = used;
        const Sphere* current = Current();
        const T type = CurrentType();
        FooterBooster* b = Booster(c.id);
        // Pressed twice, once directly for the outcome and once through the button; the frame
        // after lets a delayed spend show.
        EXPECT_EQ(b->OnClick(), c.expected);
        b->button->Click();
        Frames(1);
        for (int id = 0; id <= 7; ++id) EXPECT_EQ(Stock(id), stock[size_t(id)]) << "booster " << id;
        EXPECT_EQ(Shown(c.id), std::to_string(stock[size_t(c.id)]));
        EXPECT_EQ(used, usedBefore);
        EXPECT_TRUE(shopAsked.empty());
        if (c.ballStays) {
            EXPECT_EQ(CurrentType(), type);
            EXPECT_EQ(Current(), current);
        }
    }
}

// Keys 1 .. 5 press the boosters 0 .. 4 by the click's rules: each spends one and does what the
// click does; while a dialog is open they do nothing.
TEST_F(FooterBoosterTest, TheNumberKeysDoWhatClicksDo) {
    struct Case {
        int id;
        Input::Key key;
        std::function<bool(FooterBoosterTest&)> applied;
    };
    const std::vector<Case> cases = {
        {0, Input::Key::Num1, [](FooterBoosterTest&) { return MonoUtils::instance->numDroppingBomb == 1; }},
        {1, Input::Key::Num2, [](FooterBoosterTest& t) { return t.CurrentType() == T::Bomb; }},
        {2, Input::Key::Num3,
         [](FooterBoosterTest& t) {
             return t.CurrentType() == T::MultiColor && t.Shooter().nextBall()->type == T::MultiColor;
         }},
        {3, Input::Key::Num4, [](FooterBoosterTest& t) { return t.CurrentType() == T::Color; }},
        {4, Input::Key::Num5, [](FooterBoosterTest&) { return GameState::IsBackwarding(); }},
    };
    for (const Case& c : cases) {
        for (bool byKey : {false, true}) {
            // Keys are tried under a dialog and without one, clicks only without, which makes
            // three runs for each booster.
            for (bool dialog : byKey ? std::vector<bool>{true, false} : std::vector<bool>{false}) {
                SCOPED_TRACE("booster " + std::to_string(c.id) + (byKey ? " by key" : " by click") +
                             (dialog ? " under a dialog" : ""));
                TearDown();
                engine.LoadSceneNow(SceneNames::LEVEL);
                used.clear();
                prefs.store().DeleteAll();
                Open();
                // Set after Open, so that it lands on the context of the level just loaded.
                if (dialog) LevelContext::Current()->isDialogShowing = [] { return true; };
                if (byKey)
                    engine.input().PushKeyDown(c.key);
                else
                    Click(c.id);
                Frames(2);
                EXPECT_EQ(Stock(c.id), dialog ? 2 : 1);
                EXPECT_EQ(used, dialog ? std::vector<int>{} : std::vector<int>{c.id});
                EXPECT_EQ(c.applied(*this), !dialog);
                for (int other = 0; other < FooterBooster::BOOSTERS; ++other)
                    if (other != c.id) EXPECT_EQ(Stock(other), 2) << "booster " << other;
            }
        }
    }
}

// Taps with the pointer: on a booster's button it is spent and nothing is fired; anywhere on the
// footer's band, between the buttons too, the cannon holds its fire.
TEST_F(FooterBoosterTest, APointerTapOnTheFooterPressesItsButtonAndNeverFires) {
    struct Case {
        const char* name;
        // Called after Open, since the widgets it measures belong to the newly built level.
        std::function<glm::vec2(FooterBoosterTest&)> where;
        int spent;  // the booster spent, or -1
    };
    auto centre = [](GameObject* o) { return o->GetComponent<UiElement>()->ScreenRect().center(); };
    const std::vector<Case> cases = {
        {"the bomb button", [&](FooterBoosterTest& t) { return centre(t.Booster(1)->gameObject()); }, 1},
        {"the roll-back button", [&](FooterBoosterTest& t) { return centre(t.Booster(4)->gameObject()); }, 4},
        {"between two buttons",
         [&](FooterBoosterTest& t) {
             return 0.5f * (centre(t.Booster(2)->gameObject()) + centre(t.Booster(3)->gameObject()));
         },
         -1},
        {"the band's left end",
         [&](FooterBoosterTest& t) {
             const RectF band =
                 Engine::Current().scene().Find("Footer")->GetComponent<UiElement>()->ScreenRect();
             return glm::vec2(UiElement::CanvasSize().x * 0.02f, band.center().y);
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        engine.LoadSceneNow(SceneNames::LEVEL);
        used.clear();
        prefs.store().DeleteAll();
        Open();
        // Due 0.05 s ahead, three frames at 60 a second, so the 12 frames cover the press. A shot
        // flies for about a second, so one fired by mistake would still be in `flyingBall`.
        engine.GetOrAddSystem<ScriptedInput>().Tap(c.where(*this), Time::time() + 0.05);
        Frames(12);
        EXPECT_FALSE(Shooter().flyingBall) << "nothing was fired";
        EXPECT_EQ(used, c.spent < 0 ? std::vector<int>{} : std::vector<int>{c.spent});
        // With spent = -1 no ID matches, and every stock must still be 2.
        for (int id = 0; id < FooterBooster::BOOSTERS; ++id) EXPECT_EQ(Stock(id), id == c.spent ? 1 : 2);
    }
}

}  // namespace
}  // namespace lumo::test
