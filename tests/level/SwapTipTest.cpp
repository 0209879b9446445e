/*
 * Checks the tip that teaches the press on the cannon to swap balls: which input finishes it,
 * whether it blocks the pointer, and where its bubble stands. Each test builds a TipRig, pushes
 * input or moves the cannon, and lets a frame run before it reads the outcome. Finishing shows in
 * two places, the guide on screen and the done flag kept through Guide, so the input tests check
 * both.
 */
#include <gtest/gtest.h>

#include <functional>

#include "level/Guide.h"
#include "level/GuideController.h"
#include "level/ShooterRig.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UiElement.h"
#include "platform/UiImage.h"
#include "progress/LevelController.h"
#include "scenes/GuideTips.h"
#include "support/ScopedPrefs.h"
#include "support/ScreenOfSize.h"
#include "ui/Callout.h"

namespace lumo::test {
namespace {

using Type = Guide::Type;

// The real cannon with the level's real tips beside it, on a level where the swap tip shows.
struct TipRig {
    // Declared before the rig, so it is constructed first and destroyed last: whatever the rig
    // stores during its life falls within this scope.
    ScopedPrefs prefs;
    ShooterRig rig;
    Guide* swap = nullptr;

    explicit TipRig(bool swapShowing = true) {
        // The level is set before the tips are built, and the guide is looked up only after Build.
        // The pointer is used unchecked, so the level must be one that has this tip.
        LevelController::SetCurrentLevel(GuideTips::SWAP_TIP_FIRST_LEVEL);
        GuideTips::Build(rig.scene(), rig.cannon());
        swap = GuideController::instance->GetGuide(Type::SwitchBalls);
        // Hides only the content; the guide itself is still there, so a test can press the cannon
        // with the tip out of sight.
        if (!swapShowing) swap->content->SetActive(false);
        rig.Frames(1);
    }
    UiElement* box() const { return swap->content->GetComponent<UiElement>(); }
    glm::vec2 cannonOnCanvas() const { return ShooterRig::Screen(rig.cannon()->transform().position()); }
};

TEST(SwapTipTest, OnlyAPressOnTheCannonWhileTheTipShowsFinishesIt) {
    const struct {
        const char* name;
        bool showing;
        std::function<void(TipRig&)> press;
        bool showingAfter;
        bool storedAfter;
    } cases[] = {
        {"cannon, tip showing", true, [](TipRig& t) { t.rig.Hold(t.rig.cannon()->transform().position()); },
         false, true},
        {"cannon, tip hidden", false, [](TipRig& t) { t.rig.Hold(t.rig.cannon()->transform().position()); },
         false, false},
        // The tip teaches the press on the cannon; the desktop's other ways to swap leave it up.
        {"right click", true, [](TipRig& t) { t.rig.engine.input().PushSecondaryDown(); }, true, false},
        {"space", true, [](TipRig& t) { t.rig.engine.input().PushKeyDown(Input::Key::Space); }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TipRig t(c.showing);
        // Kept only to compare pointers after the press.
        Sphere* current = t.rig.shooter->currentBall();
        c.press(t);
        t.rig.Frames(1);
        // The swap has to happen in all four cases, so a tip left standing cannot be explained by
        // input that did nothing.
        EXPECT_NE(t.rig.shooter->currentBall(), current) << "the balls swapped";
        EXPECT_EQ(t.swap->IsShowing(), c.showingAfter);
        EXPECT_EQ(Guide::IsDone(Type::SwitchBalls), c.storedAfter);
        EXPECT_FALSE(t.rig.shooter->flyingBall);
    }
}

TEST(SwapTipTest, TheTipTakesNoPointerSoAPressOnItFiresIntoTheField) {
    TipRig t;
    const RectF r = t.box()->ScreenRect();
    // The rect's corner plus half its size: x = 100 and w = 200 give 200.
    const glm::vec2 middle{r.x + 0.5f * r.w, r.y + 0.5f * r.h};
    EXPECT_FALSE(UiElement::AnyRaycastTargetAt(middle));
    t.rig.engine.input().PushPointerDown(middle);
    t.rig.Frames(1);
    EXPECT_TRUE(t.rig.shooter->flyingBall) << "fired through the bubble";
    EXPECT_TRUE(t.swap->IsShowing()) << "a shot is not a swap";
    EXPECT_FALSE(Guide::IsDone(Type::SwitchBalls));
}

TEST(SwapTipTest, TheBubbleFollowsTheCannonOnTheSideWithRoomAndStaysOnTheCanvas) {
    const struct {
        float cannonX;
        // A cannon exactly in the middle (x = 0) counts as having its room on the right.
        bool onTheRight;
    } cases[] = {{0.f, true}, {-4.5f, true}, {-1.f, true}, {1.f, false}, {4.5f, false}};
    // One rig serves all the positions, so the bubble must change sides while it is showing: it
    // stays right for the first three and turns left at x = 1.
    TipRig t;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cannonX);
        glm::vec3 at = t.rig.cannon()->transform().position();
        at.x = c.cannonX;
        t.rig.cannon()->transform().SetPosition(at);
        t.rig.Frames(1);
        const glm::vec2 cannon = t.cannonOnCanvas();
        const Callout* callout = t.swap->content->GetComponent<Callout>();
        EXPECT_EQ(callout->pointsLeft(), c.onTheRight);
        // The whole bubble, arrow included: its arrow's tip stops the gap short of the cannon's centre.
        const RectF r = callout->picture->ScreenRect();
        // The arrow is on the edge facing the cannon: the left edge of a bubble on the right, the
        // right edge of one on the left.
        const float arrowTip = c.onTheRight ? r.x : r.x + r.w;
        EXPECT_NEAR(arrowTip, cannon.x + (c.onTheRight ? 1.f : -1.f) * GuideTips::CANNON_GAP, 0.5f);
        EXPECT_NEAR(r.y + 0.5f * r.h, cannon.y, 0.5f) << "level with the cannon";
        EXPECT_GE(r.x, 0.f);
        EXPECT_LE(r.x + r.w, UiElement::kCanvasWidth);
        EXPECT_TRUE(t.box()->ScreenRect().Overlaps(r)) << "the text box sits in the picture";
    }
}

TEST(SwapTipTest, OnAWideWindowTheBubbleTakesTheSideWithRoomOfTheWholeCanvas) {
    TipRig t;
    ScreenOfSize::On(t.rig.engine, {720, 960});  // a 1440-wide canvas, its middle at x = 720
    glm::vec3 at = t.rig.cannon()->transform().position();
    at.x = -1.f;  // left of the middle: the bubble goes on its right, where the room is
    t.rig.cannon()->transform().SetPosition(at);
    t.rig.Frames(1);
    // One world unit left of the middle lands at 620, which is 100 canvas units short of 720. The
    // assertion stops the test if that scale does not hold, since the bubble's expected place is
    // worked out from this point.
    const glm::vec3 cannon = t.rig.engine.camera().WorldToScreenPoint(at);
    ASSERT_NEAR(cannon.x, 620.f, 0.01f);
    const Callout* callout = t.swap->content->GetComponent<Callout>();
    EXPECT_TRUE(callout->pointsLeft());
    const RectF r = callout->picture->ScreenRect();
    EXPECT_NEAR(r.x, cannon.x + GuideTips::CANNON_GAP, 0.5f);
    // The limit is this window's own canvas width, not the kCanvasWidth that bounds the bubble in
    // the test before.
    EXPECT_LE(r.x + r.w, 1440.f);
}

}  // namespace
}  // namespace lumo::test
