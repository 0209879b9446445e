/*
 * Checks how tips show, hide and finish, and how the guide controller finds them in the scene.
 * Tests make tips with Tip(), act on them directly or through the controller, run frames where
 * time or a destroy has to take effect, then read two separate things: whether a tip's panel
 * shows, and the finished flag stored for its type. Showing belongs to one tip, while the flag is
 * shared by all tips of a type, so a test that finishes a type more than once has to clear it in
 * between.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "level/Guide.h"
#include "level/GuideController.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/UiElement.h"
#include "progress/CPlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/ScopedPrefs.h"
#include "ui/Text.h"

namespace lumo::test {
namespace {

using Type = Guide::Type;

// A scene with the guide controller and tips made by hand: each tip an object with a Guide and a
// child panel, hidden until shown.
class GuideTest : public EngineTest {
protected:
    // gtest builds a new fixture for each test, so this member is made before SetUp and lives
    // until that test is over.
    ScopedPrefs prefs;
    GuideController* guides = nullptr;

    void SetUp() override { guides = scene().Create("GuideController")->AddComponent<GuideController>(); }

    // The showing argument sets the panel's state directly, so a tip can start visible without a
    // call to Show().
    Guide* Tip(Type type, bool showing = false, float autoHide = Guide::NEVER) {
        GameObject* o = scene().Create("Tip");
        auto* g = o->AddComponent<Guide>();
        g->type = type;
        g->autoHideAfterTime = autoHide;
        GameObject* panel = scene().Create("Content", o);
        panel->SetActive(showing);
        g->content = panel;
        return g;
    }
};

TEST_F(GuideTest, FinishedFlagsAreStoredEncryptedUnderTheTypesName) {
    const struct {
        Type type;
        const char* key;
    } cases[] = {{Type::SwitchBalls, "is_guide_SwitchBalls_done"},
                 {Type::TipSkipBall, "is_guide_TipSkipBall_done"},
                 {Type::TipSwitchBalls, "is_guide_TipSwitchBalls_done"},
                 {Type::BeatBoss2, "is_guide_BeatBoss2_done"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(Guide::IsDone(c.type)) << "never stored reads as not done";
        Guide::SetDone(c.type, true);
        EXPECT_TRUE(Guide::IsDone(c.type));
        // The literal key ties the stored name to the type: under a changed name, flags already
        // stored would read as not done.
        EXPECT_TRUE(CPlayerPrefs::GetBool(c.key));
        const std::string storedKey = CPlayerPrefs::hashedKey(c.key);
        // Reads the store beneath CPlayerPrefs, under the hashed key, to see the raw text instead
        // of the decrypted value.
        const std::string stored = PreferenceStore::Current().GetString(storedKey);
        EXPECT_FALSE(stored.empty()) << "kept as ciphertext text";
        EXPECT_NE(stored, "1") << "not in the clear";
        EXPECT_EQ(CPlayerPrefs::decrypt(storedKey), std::optional<std::string>("1")) << stored;
        Guide::SetDone(c.type, false);
        EXPECT_FALSE(Guide::IsDone(c.type));
    }
}

TEST_F(GuideTest, AShownTipFinishesByItselfOnlyWithAnAutoHideTime) {
    const struct {
        const char* name;
        float autoHide;
        float showingAt;  // still showing here
        float hiddenAt;   // hidden from here on (0: never within the run)
    } cases[] = {{"three seconds", 3.f, 2.9f, 3.05f},
                 {"never", Guide::NEVER, 60.f, 0.f},
                 {"at once", 0.f, 0.f, 0.05f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows use the same type, so the flag stored when an earlier row's tip finished has to
        // be cleared first.
        Guide::SetDone(Type::BeatBoss2, false);
        Guide* tip = Tip(Type::BeatBoss2, false, c.autoHide);
        tip->Show();
        EXPECT_TRUE(tip->IsShowing());
        // The at-once row has a showingAt of 0 and skips this block: its tip shows right after
        // Show() but is gone within 0.05 s.
        if (c.showingAt > 0) {
            RunFor(c.showingAt);
            EXPECT_TRUE(tip->IsShowing());
            EXPECT_FALSE(Guide::IsDone(Type::BeatBoss2)) << "nothing stored while it shows";
        }
        if (c.hiddenAt > 0) {
            // Runs just the remainder: 3.05 - 2.9 = 0.15 s takes the first row past its 3 seconds.
            RunFor(c.hiddenAt - c.showingAt);
            EXPECT_FALSE(tip->IsShowing());
            EXPECT_TRUE(Guide::IsDone(Type::BeatBoss2));
        }
        scene().Destroy(tip->gameObject());
        Frames(1);
    }
}

TEST_F(GuideTest, AutoHideIsDroppedWhenTheTipGoesFirst) {
    Guide* tip = Tip(Type::BeatBoss2, false, 3.f);
    tip->Show();
    RunFor(1.f);
    scene().Destroy(tip->gameObject());
    // Reaches 4 s in all, past the 3 s at which the tip would have finished; a hide still pending
    // after the destroy would store the flag.
    RunFor(3.f);
    EXPECT_FALSE(Guide::IsDone(Type::BeatBoss2));
}

TEST_F(GuideTest, DoneFinishesEveryTipOfTheTypeAndNoOther) {
    Guide* first = Tip(Type::SwitchBalls, true);
    Guide* second = Tip(Type::SwitchBalls, true);
    Guide* boss = Tip(Type::BeatBoss2, true);
    EXPECT_TRUE(guides->IsShowing(Type::SwitchBalls));
    // One call hides both tips of the type, not just the first one, which is what GetGuide would
    // return.
    guides->Done(Type::SwitchBalls);
    EXPECT_FALSE(first->IsShowing());
    EXPECT_FALSE(second->IsShowing());
    EXPECT_TRUE(boss->IsShowing());
    EXPECT_TRUE(Guide::IsDone(Type::SwitchBalls));
    EXPECT_FALSE(Guide::IsDone(Type::BeatBoss2));
    EXPECT_TRUE(guides->IsShowing()) << "the boss tip still shows";
}

TEST_F(GuideTest, QueriesForATypeWithNoTipDoNothing) {
    EXPECT_FALSE(guides->IsShowing()) << "no tips at all";
    Guide* swap = Tip(Type::SwitchBalls, true);
    Guide* boss = Tip(Type::BeatBoss2, false);
    for (Type absent : {Type::TipSkipBall, Type::TipSwitchBalls}) {
        SCOPED_TRACE(Guide::TypeName(absent));
        EXPECT_EQ(guides->GetGuide(absent), nullptr);
        guides->Show(absent);
        EXPECT_FALSE(guides->IsShowing(absent));
        // Guide::SetDone stores a flag even when no tip exists; Done on the controller needs a tip
        // of the type in the scene.
        guides->Done(absent);
        EXPECT_FALSE(Guide::IsDone(absent)) << "nothing stored for a tip that is not there";
        EXPECT_TRUE(swap->IsShowing());
        EXPECT_FALSE(boss->IsShowing());
    }
    EXPECT_FALSE(Guide::IsDone(Type::SwitchBalls));
}

TEST_F(GuideTest, EveryQuerySeesTheTipsAsTheyAreNow) {
    EXPECT_EQ(guides->GetGuide(Type::BeatBoss2), nullptr);
    Guide* hidden = Tip(Type::BeatBoss2, false);
    Guide* later = Tip(Type::BeatBoss2, true);
    EXPECT_EQ(guides->GetGuide(Type::BeatBoss2), hidden) << "a tip made after the last query, first in order";
    EXPECT_FALSE(guides->IsShowing(Type::BeatBoss2)) << "the first tip of the type answers";
    EXPECT_TRUE(guides->IsShowing()) << "any tip showing";

    // Switches off the tip's own object, not its panel, so the query passes on to the next tip of
    // the type.
    hidden->gameObject()->SetActive(false);  // an inactive tip is not in the list
    EXPECT_EQ(guides->GetGuide(Type::BeatBoss2), later);
    EXPECT_TRUE(guides->IsShowing(Type::BeatBoss2));
    scene().Destroy(later->gameObject());
    Frames(1);
    EXPECT_EQ(guides->GetGuide(Type::BeatBoss2), nullptr);
    EXPECT_FALSE(guides->IsShowing());

    guides->Show(Type::SwitchBalls);  // none of the type: nothing to show
    Guide* swap = Tip(Type::SwitchBalls, false);
    guides->Show(Type::SwitchBalls);
    EXPECT_TRUE(swap->IsShowing());
    EXPECT_FALSE(Guide::IsDone(Type::SwitchBalls)) << "showing is not remembered";
}

TEST_F(GuideTest, SetMessageOnlySetsTheTextAndShowIgnoresTheStoredFlag) {
    Guide::SetDone(Type::BeatBoss2, true);
    Guide* tip = Tip(Type::BeatBoss2, false);
    GameObject* label = scene().Create("Message", tip->content.get());
    label->AddComponent<UiElement>();
    tip->messageText = label->AddComponent<Text>("before");
    tip->SetMessage("Aim here");
    EXPECT_EQ(tip->messageText->text, "Aim here");
    EXPECT_FALSE(tip->IsShowing());
    // Show() does not check the flag, so code that wants a tip shown just once has to ask IsDone()
    // itself.
    tip->Show();
    EXPECT_TRUE(tip->IsShowing()) << "a tip finished before still shows when asked";
    EXPECT_TRUE(Guide::IsDone(Type::BeatBoss2));
}

}  // namespace
}  // namespace lumo::test
