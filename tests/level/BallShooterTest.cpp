/*
 * Drives the cannon through loading, aiming, firing, swapping, colour upkeep, special-ball
 * requests, stuns and stations, with a fresh rig for each case. Tests either call the shooter
 * directly or queue input and step frames, because held-button shots, pressed swaps and
 * special-ball requests take effect as frames run. Slot 0 holds the ball to be fired and slot 1
 * the one that moves up behind it. A shot in the air is counted by a flying token, and while that
 * token is held the cannon does not answer the button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chain/Projectile.h"
#include "level/Ctr_Green.h"
#include "level/ShooterRig.h"
#include "platform/CircleCollider.h"
#include "platform/GameObject.h"
#include "platform/SkeletonAnimation.h"
#include "platform/UiElement.h"

namespace lumo::test {
namespace {

using T = Sphere::Type;

const glm::vec3 kField{1.5f, 2.f, 0.f};  // a point on the open field, far from the cannon

TEST(BallShooterTest, StartLoadsBothSlotsOnTheCannonWithColoursInPlay) {
    ShooterRig rig;
    Sphere* current = rig.shooter->currentBall();
    Sphere* next = rig.shooter->nextBall();
    ASSERT_TRUE(current && next);
    for (Sphere* s : {current, next}) {
        // The rig's default setup gives Sphere3 in both slots. Several tests below count on it,
        // since any other type in a slot then shows that something replaced the ball.
        EXPECT_EQ(s->type, T::Sphere3);
        EXPECT_EQ(s->status, Sphere::Status::Preparing);
        EXPECT_EQ(s->transform().parent(), &rig.cannon()->transform());
    }
    EXPECT_NEAR(glm::distance(current->transform().position(),
                              rig.shooter->slots[0].transform->transform().position()),
                0.f, 1e-5f);
    EXPECT_NEAR(
        glm::distance(next->transform().position(), rig.shooter->slots[1].transform->transform().position()),
        0.f, 1e-5f);
    // Loaded balls spin across the shooter's aim.
    ASSERT_TRUE(Sphere::shooterAim());
    // The first call returns the hook and the second runs it; the result is dereferenced to get
    // the direction itself.
    EXPECT_EQ(*Sphere::shooterAim()(), rig.shooter->currentDirection);
}

TEST(BallShooterTest, RefillsDrawFromColoursInPlayOrFromEveryColourWhenNoneIs) {
    struct Case {
        std::vector<SphereType> inPlay;
        std::vector<T> allowed;
    } cases[] = {
        {{{T::Sphere2, 1}, {T::Sphere5, 9}}, {T::Sphere2, T::Sphere5}},
        {{}, {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Sphere5}},
    };
    for (const Case& c : cases) {
        ShooterRig rig(c.inPlay);
        std::vector<int> seen(5, 0);
        // The draws are random, so the count must make a missing colour very unlikely. Even a
        // colour that came up one time in ten would be missed in 200 draws with a chance of 0.9 to
        // the power 200, less than one in a billion.
        for (int i = 0; i < 200; ++i) {
            rig.shooter->SpawnBalls(T::Bomb, 1);  // clears slot 0 ...
            // SpawnBalls without arguments leaves a full slot alone, so the bomb has to be
            // destroyed and its reference reset before a colour can be drawn into the slot.
            rig.shooter->slots[0].sphere->MyDestroy();
            rig.shooter->slots[0].sphere.Reset();
            rig.shooter->SpawnBalls();  // ... and refills it with a colour
            const int t = int(rig.shooter->currentBall()->type);
            // The five colours are the type values 0 to 4. These two checks turn away special
            // balls, and they must stop the test before the value is used as an index into seen.
            ASSERT_GE(t, 0);
            ASSERT_LT(t, 5);
            seen[size_t(t)] += 1;
        }
        for (int t = 0; t < 5; ++t) {
            const bool allowed = std::find(c.allowed.begin(), c.allowed.end(), T(t)) != c.allowed.end();
            if (allowed)
                EXPECT_GT(seen[size_t(t)], 0) << "colour " << t << " never came";
            else
                EXPECT_EQ(seen[size_t(t)], 0) << "colour " << t << " is not in play";
        }
    }
}

// The number counts slots from the current ball onwards: 1 retypes slot 0 alone, and leaving it
// out covers both slots. A slot that already holds the asked type keeps its very ball, which is
// why the objects are compared and not just their types.
TEST(BallShooterTest, SpawnBallsRetypesOnlyTheSlotsAsked) {
    struct Case {
        std::optional<T> type;
        std::optional<int> number;
        T slot0, slot1;
        bool slot1Kept;  // the next ball is the same object as before
    } cases[] = {
        {std::nullopt, std::nullopt, T::Sphere3, T::Sphere3, true},  // full slots: nothing to do
        {T::Bomb, 1, T::Bomb, T::Sphere3, true},
        {T::MultiColor, std::nullopt, T::MultiColor, T::MultiColor, false},
        {T::Sphere3, std::nullopt, T::Sphere3, T::Sphere3, true},  // same type: kept
    };
    for (const Case& c : cases) {
        ShooterRig rig;
        Sphere* next = rig.shooter->nextBall();
        rig.shooter->SpawnBalls(c.type, c.number);
        ASSERT_TRUE(rig.shooter->currentBall() && rig.shooter->nextBall());
        EXPECT_EQ(rig.shooter->currentBall()->type, c.slot0);
        EXPECT_EQ(rig.shooter->nextBall()->type, c.slot1);
        EXPECT_EQ(rig.shooter->nextBall() == next, c.slot1Kept);
        if (!c.slot1Kept) {
            // The replaced ball is asked through a raw pointer, so this relies on destruction
            // marking the ball first and not freeing it at once. No frame may be stepped before
            // this check.
            EXPECT_TRUE(next->IsDestroyed());
        }
    }
}

TEST(BallShooterTest, ARotatingShotFliesTowardsTheTouchAndTheCannonRefills) {
    ShooterRig rig;
    BallShooter& sh = *rig.shooter;
    Sphere* current = sh.currentBall();
    Sphere* next = sh.nextBall();
    const glm::vec3 base = rig.cannon()->transform().position();
    // The offset of 3 and 4 has length 5, so the unit direction is 3/5 and 4/5, the 0.6 and 0.8
    // expected below.
    const glm::vec3 touch = base + glm::vec3(3.f, 4.f, 0.f);
    sh.Shoot(touch);

    EXPECT_EQ(sh.flyingBall.get(), current);
    EXPECT_EQ(current->status, Sphere::Status::Flying);
    // The ball must leave the cannon's hierarchy, or later turns and moves of the cannon would
    // drag it along in flight.
    EXPECT_EQ(current->transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(current->flyingDirection, glm::vec3(0.6f, 0.8f, 0.f)), 0.f, 1e-5f);
    EXPECT_EQ(sh.currentDirection, current->flyingDirection);
    // The cannon turned: its up axis points along the shot, and the muzzle is where the ball left.
    EXPECT_NEAR(glm::distance(rig.cannon()->transform().up(), glm::vec3(0.6f, 0.8f, 0.f)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(current->transform().position(), sh.muzzlePosition()), 0.f, 1e-4f);
    EXPECT_EQ(ShooterRig::FlyingTokens(), 1);
    // The next ball moved up, and a new next ball was loaded at once.
    EXPECT_EQ(sh.currentBall(), next);
    EXPECT_NEAR(glm::distance(next->transform().position(), sh.muzzlePosition()), 0.f, 1e-4f);
    ASSERT_NE(sh.nextBall(), nullptr);
    EXPECT_NE(sh.nextBall(), current);
    EXPECT_FALSE(sh.isReplacing);
    // The gunner fires, then goes back to idling.
    ASSERT_TRUE(sh.skeletonAnimation);
    EXPECT_EQ(sh.skeletonAnimation->CurrentName(0), "ban");
    // This wait serves two checks: the firing animation has time to end, and the ball covers 0.5 ×
    // 12 = 6 units. The slack of 0.25 units allowed below is about 0.02 seconds of flight.
    rig.RunFor(0.5f);
    EXPECT_EQ(sh.skeletonAnimation->CurrentName(0), "idle");
    // The shot is on its way at 12 units a second.
    EXPECT_NEAR(glm::distance(current->transform().position(),
                              sh.muzzlePosition() + 0.5f * 12.f * current->flyingDirection),
                0.f, 0.25f);

    // A touch on the cannon's own centre gives no new direction and no broken shot.
    rig.EndFlight();
    // Touch minus cannon position is a zero vector here, which has no direction to normalise. The
    // shot falls back on the last aim, still 0.6 and 0.8 from the first shot.
    sh.Shoot(base);
    ASSERT_TRUE(sh.flyingBall);
    EXPECT_NEAR(glm::distance(sh.flyingBall->flyingDirection, glm::vec3(0.6f, 0.8f, 0.f)), 0.f, 1e-5f);
}

// The cannon takes the x of the touch, clamped to the range in force. Without markers that range
// is -4.5 to 4.5, so 10 gives 4.5 and 1.25 stays as it is. With markers at -2 and 3, a touch at
// 3.5 gives 3 and one at -1 stays. The height of the touch plays no part.
TEST(BallShooterTest, BarModesSlideWithinTheLimitsAndFireStraightUp) {
    struct Case {
        ShooterType mode;
        bool limits;  // markers at x = -2 and x = 3
        float touchX, cannonX;
    } cases[] = {
        {ShooterType::Up, false, 10.f, 4.5f},     {ShooterType::Up, false, -10.f, -4.5f},
        {ShooterType::Down, false, 1.25f, 1.25f}, {ShooterType::Down, false, 4.5f, 4.5f},
        {ShooterType::Up, true, -5.f, -2.f},      {ShooterType::Up, true, 3.5f, 3.f},
        {ShooterType::Down, true, -1.f, -1.f},    {ShooterType::Down, true, 10.f, 3.f},
    };
    for (const Case& c : cases) {
        ShooterRig rig;
        if (c.limits) CannonRig::BuildBarLimits(rig.scene(), -2.f, 3.f, -7.f);
        Attacks record;
        record.shooterType = c.mode;
        record.cannonPosition = glm::vec3(0.5f, -7.5f, 0.f);
        rig.shooter->SetUp(record);
        // The cannon is tilted first so that the angle check below means something: the shot
        // itself has to straighten it. An untilted cannon would pass even if nothing reset the
        // rotation.
        rig.cannon()->transform().SetRotation(glm::angleAxis(0.7f, glm::vec3(0, 0, 1)));
        rig.shooter->Shoot({c.touchX, 6.f, 0.f});
        const glm::vec3 at = rig.cannon()->transform().position();
        EXPECT_FLOAT_EQ(at.x, c.cannonX) << int(c.mode) << " touch " << c.touchX;
        EXPECT_FLOAT_EQ(at.y, -7.5f);
        EXPECT_NEAR(rig.cannon()->transform().angleZ(), 0.f, 1e-4f);
        ASSERT_TRUE(rig.shooter->flyingBall);
        EXPECT_EQ(rig.shooter->flyingBall->flyingDirection, glm::vec3(0.f, 1.f, 0.f));
        EXPECT_EQ(bool(rig.shooter->activeObject), c.limits);
    }
}

TEST(BallShooterTest, SetUpPlacesTheCannonAndGivesBarLevelsOneBarAndNoRoundBase) {
    for (ShooterType mode : {ShooterType::Rotate, ShooterType::Up, ShooterType::Down}) {
        ShooterRig rig;
        Attacks record;
        record.shooterType = mode;
        record.cannonPosition = glm::vec3(-1.f, -6.f, 0.f);
        rig.shooter->SetUp(record);
        rig.shooter->SetUp(record);  // each of two tracks hands the record over
        EXPECT_EQ(rig.shooter->type, mode);
        EXPECT_EQ(rig.cannon()->transform().position(), glm::vec3(-1.f, -6.f, 0.f));
        const bool bar = mode != ShooterType::Rotate;
        int sliders = 0;
        // Objects already marked destroyed are passed over, so what counts is the bars that remain
        // after both calls. A second SetUp that simply added another bar would make the count 2.
        for (auto& o : rig.scene().objects())
            if (!o->IsDestroyed() && o->name == "Slider") {
                ++sliders;
                EXPECT_FLOAT_EQ(o->transform().position().y, -6.f);
            }
        EXPECT_EQ(sliders, bar ? 1 : 0);
        EXPECT_EQ(rig.cannon()->transform().Find("CannonBG")->gameObject()->activeSelf(), !bar);
    }
}

// Each row blocks firing one way; holding the button then fires nothing and loses nothing, and once
// the block is lifted the same hold fires on the next frame.
TEST(BallShooterTest, FiringWaitsWhileAnyRuleSaysNo) {
    struct Case {
        const char* name;
        std::function<void(ShooterRig&)> block;
        std::function<void(ShooterRig&)> lift;
    };
    GameObject* panel = nullptr;
    // It lives outside the table because block and lift are separate functions that must reach the
    // same token; both capture it by reference. The panel above is shared in the same way.
    PlayToken activity;  // a running activity's token
    const Case cases[] = {
        {"nothing", [](ShooterRig&) {}, [](ShooterRig&) {}},
        {"a shot flying", [&activity](ShooterRig&) { activity = PlayToken(GameState::State::Flying); },
         [&activity](ShooterRig&) { activity.Release(); }},
        {"a segment reversing",
         [&activity](ShooterRig&) { activity = PlayToken(GameState::State::Reversing); },
         [&activity](ShooterRig&) { activity.Release(); }},
        {"a dialog open", [](ShooterRig&) { BallShooter::isDialogShowing() = [] { return true; }; },
         [](ShooterRig&) { BallShooter::isDialogShowing() = nullptr; }},
        {"the level over", [](ShooterRig& r) { r.main->status = MainController::Status::Completed; },
         [](ShooterRig& r) { r.main->status = MainController::Status::Playing; }},
        {"a bomb rain", [](ShooterRig& r) { r.registry->numDroppingBomb = 1; },
         [](ShooterRig& r) { r.registry->numDroppingBomb = 0; }},
        {"the cannon pressed", [](ShooterRig& r) { r.shooter->isCannonPointerDown = true; },
         [](ShooterRig& r) { r.shooter->isCannonPointerDown = false; }},
        {"a two-point station pressed", [](ShooterRig& r) { r.shooter->istwodiem = true; },
         [](ShooterRig& r) { r.shooter->istwodiem = false; }},
        {"the pointer over a button",
         [&panel](ShooterRig& r) {
             panel = r.scene().Create("button");
             auto* e = panel->AddComponent<UiElement>();
             e->size = {2000.f, 4000.f};  // the whole canvas
         },
         [&panel](ShooterRig& r) { r.scene().Destroy(panel); }},
        {"an empty slot",
         [](ShooterRig& r) {
             r.shooter->slots[0].sphere->MyDestroy();
             r.shooter->slots[0].sphere.Reset();
         },
         [](ShooterRig& r) { r.shooter->SpawnBalls(); }},
    };
    for (const Case& c : cases) {
        ShooterRig rig;
        c.block(rig);
        // Read after the block, because the empty-slot row changes what is loaded. In that row
        // there is no current ball, and the comparison below then checks that the slot is not
        // refilled during the hold.
        Sphere* current = rig.shooter->currentBall();
        Sphere* next = rig.shooter->nextBall();
        // The row with a shot flying already holds a token of this kind, so a new shot shows as a
        // rise above this count and not as any count above zero.
        const int tokensBefore = ShooterRig::FlyingTokens();
        // The button goes down while the block is in force and is not pressed again, so a shot
        // after the lift can come only from this same hold.
        rig.Hold(kField);
        rig.Frames(3);
        // The first row is the control. It shows that this hold does fire when nothing forbids it;
        // without it, the other rows would also pass if the input never reached the cannon.
        const bool free = std::string(c.name) == "nothing";
        EXPECT_EQ(ShooterRig::FlyingTokens() > tokensBefore, free) << c.name;
        if (free) continue;
        EXPECT_FALSE(rig.shooter->flyingBall) << c.name;
        EXPECT_EQ(rig.shooter->currentBall(), current) << c.name;
        EXPECT_EQ(rig.shooter->nextBall(), next) << c.name;
        c.lift(rig);
        rig.Frames(2);
        EXPECT_TRUE(rig.shooter->flyingBall) << c.name << ": the held button fires once the block is lifted";
    }
}

TEST(BallShooterTest, HoldingTheButtonFiresAgainAsSoonAsTheFlightEnds) {
    ShooterRig rig;
    rig.Hold(kField);
    rig.Frames(1);
    Sphere* first = rig.shooter->flyingBall.get();
    ASSERT_NE(first, nullptr);
    rig.Frames(5);
    EXPECT_EQ(rig.shooter->flyingBall.get(), first);  // one at a time
    EXPECT_EQ(ShooterRig::FlyingTokens(), 1);
    rig.EndFlight();
    rig.Frames(1);
    ASSERT_TRUE(rig.shooter->flyingBall);
    EXPECT_NE(rig.shooter->flyingBall.get(), first);
    EXPECT_EQ(ShooterRig::FlyingTokens(), 1);
    // Released: no more shots.
    rig.Release(kField);
    // The release gets a frame of its own while the shot still blocks firing, so no hold is left
    // by the time the flight ends.
    rig.Frames(1);
    rig.EndFlight();
    // One frame was enough for the held button to fire again above, so three with no shot show
    // that the release was taken in.
    rig.Frames(3);
    EXPECT_EQ(ShooterRig::FlyingTokens(), 0);
}

// However a shot goes in the air, its token goes with it: the held button fires the next one and
// only that one is in flight.
TEST(BallShooterTest, AShotThatGoesMidFlightGivesItsTokenBackAndTheCannonFiresAgain) {
    struct Case {
        const char* name;
        std::function<void(ShooterRig&, Sphere*)> remove;
        // The delayed row needs more frames than the others: at 60 frames a second its 0.2 seconds
        // take 12 of them, and 15 leaves a few for the cannon to fire again.
        int frames;
    };
    const Case cases[] = {
        {"removed by a rule that ends no flight", [](ShooterRig&, Sphere* b) { b->MyDestroy(); }, 2},
        {"its object destroyed", [](ShooterRig& r, Sphere* b) { r.scene().Destroy(b->gameObject()); }, 2},
        {"its object destroyed a little later",
         [](ShooterRig& r, Sphere* b) { r.scene().Destroy(b->gameObject(), 0.2f); }, 15},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ShooterRig rig;
        rig.Hold(kField);
        rig.Frames(1);
        // A Ref turns false once its ball is gone, which is checked after the frames. A raw
        // pointer would be left dangling there.
        Ref<Sphere> first = rig.shooter->flyingBall.get();
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->holdsFlight());
        k.remove(rig, first.get());
        rig.Frames(k.frames);
        EXPECT_FALSE(first);
        // A token kept by the lost ball would leave the cannon blocked, so a second shot is itself
        // the proof that the token came back.
        ASSERT_TRUE(rig.shooter->flyingBall) << "the cannon fires again";
        EXPECT_TRUE(rig.shooter->flyingBall->holdsFlight());
        EXPECT_EQ(ShooterRig::FlyingTokens(), 1);
    }
}

TEST(BallShooterTest, PressingTheCannonSwapsAndFiresNothingUntilReleased) {
    ShooterRig rig;
    Sphere* a = rig.shooter->currentBall();
    Sphere* b = rig.shooter->nextBall();
    rig.Hold(rig.cannon()->transform().position());
    rig.Frames(1);
    EXPECT_EQ(rig.shooter->currentBall(), b);
    EXPECT_EQ(rig.shooter->nextBall(), a);
    // The slots and the ball's place change within the first frame, while isExchanging stays set
    // until the swap time has run out.
    EXPECT_NEAR(glm::distance(b->transform().position(), rig.shooter->muzzlePosition()), 0.f, 1e-4f);
    EXPECT_TRUE(rig.shooter->isExchanging);
    EXPECT_TRUE(rig.shooter->isCannonPointerDown);
    // The swap is over by the end of this wait, so the press on the cannon alone is what still
    // holds fire. A shot needs a release and then a new press on the field.
    rig.Frames(30);  // still held: nothing flies
    EXPECT_FALSE(rig.shooter->flyingBall);
    EXPECT_FALSE(rig.shooter->isExchanging);
    rig.Release(rig.cannon()->transform().position());
    rig.Frames(1);
    EXPECT_FALSE(rig.shooter->isCannonPointerDown);
    rig.Hold(kField);
    rig.Frames(1);
    EXPECT_EQ(rig.shooter->flyingBall.get(), b);
}

TEST(BallShooterTest, RightClickAndSpaceSwapTooButNotWithAnEmptySlotOrAfterTheLevel) {
    struct Case {
        const char* name;
        std::function<void(Input&)> press;
        std::function<void(ShooterRig&)> prepare;
        bool swaps;
    } cases[] = {
        {"right click", [](Input& in) { in.PushSecondaryDown(); }, [](ShooterRig&) {}, true},
        {"space", [](Input& in) { in.PushKeyDown(Input::Key::Space); }, [](ShooterRig&) {}, true},
        {"space, empty slot", [](Input& in) { in.PushKeyDown(Input::Key::Space); },
         [](ShooterRig& r) {
             // With slot 1 empty, a swap would leave no current ball, and the comparison with the
             // ball read beforehand would catch it.
             r.shooter->slots[1].sphere->MyDestroy();
             r.shooter->slots[1].sphere.Reset();
         },
         false},
        {"right click, level over", [](Input& in) { in.PushSecondaryDown(); },
         [](ShooterRig& r) { r.main->status = MainController::Status::Completed; }, false},
    };
    for (const Case& c : cases) {
        ShooterRig rig;
        c.prepare(rig);
        Sphere* a = rig.shooter->currentBall();
        c.press(rig.engine.input());
        rig.Frames(1);
        EXPECT_EQ(rig.shooter->currentBall() != a, c.swaps) << c.name;
        EXPECT_FALSE(rig.shooter->flyingBall) << c.name;
    }
}

// Upkeep judges ordinary colours only. With Sphere2 alone in play, the first row loses its Sphere1
// and keeps its Sphere2 object, while the second keeps the bomb and loses its Sphere4.
TEST(BallShooterTest, ColourUpkeepReplacesGoneColoursButKeepsSpecialBalls) {
    struct Case {
        T slot0, slot1;
        bool kept0, kept1;
    } cases[] = {
        {T::Sphere1, T::Sphere2, false, true},  // Sphere1 left the chains; Sphere2 is in play
        {T::Bomb, T::Sphere4, true, false},
        {T::MultiColor, T::Hidden, true, true},
        {T::Color, T::BanhSet, true, true},  // a waiting breaker was paid for with the ultimate: kept
    };
    for (const Case& c : cases) {
        ShooterRig rig({{T::Sphere2, 2}});
        // The order matters: a call without a number covers both slots, so made second it would
        // overwrite the type meant for slot 0.
        rig.shooter->SpawnBalls(c.slot1);     // both become slot1's type ...
        rig.shooter->SpawnBalls(c.slot0, 1);  // ... then the current ball slot0's
        Sphere* b0 = rig.shooter->currentBall();
        Sphere* b1 = rig.shooter->nextBall();
        ASSERT_EQ(b0->type, c.slot0);
        ASSERT_EQ(b1->type, c.slot1);
        rig.shooter->UpdateBalls();
        EXPECT_EQ(rig.shooter->currentBall() == b0, c.kept0) << int(c.slot0);
        EXPECT_EQ(rig.shooter->nextBall() == b1, c.kept1) << int(c.slot1);
        // A ball that is neither of the originals is a replacement, and with one colour in play it
        // can only be Sphere2.
        for (Sphere* s : {rig.shooter->currentBall(), rig.shooter->nextBall()})
            if (s != b0 && s != b1) {
                EXPECT_EQ(s->type, T::Sphere2);
            }
        EXPECT_FALSE(rig.shooter->applyUpdate);
    }
}

// applyUpdate marks upkeep that is still owed. Called during a swap, UpdateBalls sets it and
// leaves the balls alone; the work is done when the swap ends. Both slots start as Sphere1, which
// is not in play, so the swap alone could not produce the types expected at the end.
TEST(BallShooterTest, UpkeepDuringASwapWaitsForItsEnd) {
    ShooterRig rig({{T::Sphere2, 2}});
    rig.shooter->SpawnBalls(T::Sphere1);
    rig.shooter->ExchangeBalls();
    rig.shooter->UpdateBalls();
    EXPECT_TRUE(rig.shooter->applyUpdate);
    EXPECT_EQ(rig.shooter->currentBall()->type, T::Sphere1);
    rig.RunFor(BallShooter::EXCHANGE_TIME + 0.05f);
    EXPECT_FALSE(rig.shooter->isExchanging);
    EXPECT_FALSE(rig.shooter->applyUpdate);
    EXPECT_EQ(rig.shooter->currentBall()->type, T::Sphere2);
    EXPECT_EQ(rig.shooter->nextBall()->type, T::Sphere2);
}

// A request only records what is wanted, and the next frame applies it. The wild request fills
// both slots; the other three replace the current ball and leave the Sphere3 behind it.
TEST(BallShooterTest, SpecialBallRequestsChangeTheSlotsOnTheNextFrame) {
    using Request = void (BallShooter::*)();
    struct Case {
        const char* name;
        Request request;
        T slot0, slot1;
    } cases[] = {
        {"wild", &BallShooter::CreateMultiColors, T::MultiColor, T::MultiColor},
        {"bomb", &BallShooter::CreateBomb, T::Bomb, T::Sphere3},
        {"colour", &BallShooter::CreateColor, T::Color, T::Sphere3},
        {"breaker", &BallShooter::CreateBanhSet, T::BanhSet, T::Sphere3},
    };
    for (const Case& c : cases) {
        ShooterRig rig;
        (rig.shooter->*c.request)();
        EXPECT_EQ(rig.shooter->currentBall()->type, T::Sphere3) << c.name << ": not in the same frame";
        rig.Frames(1);
        EXPECT_EQ(rig.shooter->currentBall()->type, c.slot0) << c.name;
        EXPECT_EQ(rig.shooter->nextBall()->type, c.slot1) << c.name;
        EXPECT_FALSE(rig.shooter->applyUpdate) << c.name;
    }
}

TEST(BallShooterTest, ARequestWhileBusyWaitsAndTheLatestWins) {
    ShooterRig rig;
    rig.shooter->ExchangeBalls();
    rig.shooter->CreateBomb();
    rig.shooter->CreateColor();
    rig.Frames(3);
    // Both loaded balls are Sphere3, so the swap itself cannot alter this type. Anything else here
    // would mean that a request got through before the swap had ended.
    EXPECT_EQ(rig.shooter->currentBall()->type, T::Sphere3);
    rig.RunFor(BallShooter::EXCHANGE_TIME + 0.05f);
    rig.Frames(1);
    EXPECT_EQ(rig.shooter->currentBall()->type, T::Color);
    EXPECT_FALSE(rig.shooter->applyUpdate);
}

TEST(BallShooterTest, ARequestEndsAConsumedShotsFlightButNotALiveOne) {
    // The shot that hit an item is gone, and its token with it.
    {
        ShooterRig rig;
        rig.shooter->Shoot(kField);
        rig.shooter->flyingBall->MyDestroy();
        rig.shooter->CreateBomb();
        rig.Frames(1);
        EXPECT_EQ(ShooterRig::FlyingTokens(), 0);
    }
    // A shot fired after the request keeps its token.
    {
        ShooterRig rig;
        rig.shooter->CreateBomb();
        // No frame has run since the request, so an ordinary Sphere3 is what flies. The bomb is
        // loaded behind it on the next frame: a shot in the air does not hold a request back, as a
        // swap does.
        rig.shooter->Shoot(kField);
        rig.Frames(1);
        EXPECT_EQ(ShooterRig::FlyingTokens(), 1);
        EXPECT_EQ(rig.shooter->currentBall()->type, T::Bomb);
    }
}

TEST(BallShooterTest, BossFireStunsForTwoSecondsAndTheCannonStillFires) {
    ShooterRig rig;
    GameObject* fire = rig.scene().Create("fire");
    fire->AddComponent<Projectile>(ProjectileEffect::Stun);
    fire->AddComponent<CircleCollider>(0.2f);
    // Shots that coat balls, and an object tagged as boss 2's fire used to be, stun nothing.
    GameObject* other = rig.scene().Create("leaf");
    other->AddComponent<Projectile>(ProjectileEffect::Protect);
    other->AddComponent<CircleCollider>(0.2f);
    GameObject* ice = rig.scene().Create("ice");
    ice->AddComponent<Projectile>(ProjectileEffect::Freeze);
    ice->AddComponent<CircleCollider>(0.2f);
    GameObject* tagged = rig.scene().Create("tagged");
    tagged->tag = "Boss2Fire";
    tagged->AddComponent<CircleCollider>(0.2f);
    rig.Frames(1);
    // These three are put on the cannon while the stunning fire stays where it was created, so a
    // stun at this point could come only from one of them. The effect of the projectile decides,
    // not the tag of its object.
    for (GameObject* o : {other, ice, tagged})
        o->transform().SetPosition(rig.cannon()->transform().position());
    rig.Frames(2);
    EXPECT_FALSE(rig.shooter->isStunning);

    fire->transform().SetPosition(rig.cannon()->transform().position());
    rig.Frames(1);
    EXPECT_TRUE(rig.shooter->isStunning);
    EXPECT_EQ(rig.shooter->skeletonAnimation->CurrentName(0), "Hurt");
    rig.Hold(kField);
    rig.Frames(1);
    EXPECT_TRUE(rig.shooter->flyingBall);
    rig.Release(kField);

    // The first stun would run out 0.5 seconds into the second wait. The cannon is still stunned
    // 1.9 seconds after the second hit and free at 2.1, so a hit restarts the time and does not
    // add to it; added up, 2.5 seconds would have been left.
    rig.RunFor(1.5f);
    rig.shooter->HitByFire(fire);  // a second hit starts the two seconds again
    rig.RunFor(1.9f);
    EXPECT_TRUE(rig.shooter->isStunning);
    rig.RunFor(0.2f);
    EXPECT_FALSE(rig.shooter->isStunning);
    EXPECT_EQ(rig.shooter->skeletonAnimation->CurrentName(0), "idle");
}

TEST(BallShooterTest, StationsMoveTheCannonAndChooseTheAim) {
    struct Case {
        int kind;
        ShooterType mode;
        bool holdsFire;
    } cases[] = {
        {0, ShooterType::Rotate, false},
        {1, ShooterType::Up, false},
        {2, ShooterType::Rotate, true},
    };
    for (const Case& c : cases) {
        ShooterRig rig;
        // The cannon starts in a mode other than the one the station should choose, so the check
        // cannot pass on a mode that was never changed.
        rig.shooter->type = c.kind == 0 ? ShooterType::Up : ShooterType::Down;
        const glm::vec3 station(2.5f, -4.f, 0.f);
        CannonRig::BuildStation(rig.scene(), c.kind, station);
        // The depth of 0.25 differs from the station's 0. The move takes x and y from the station
        // and must keep the cannon's own z.
        rig.cannon()->transform().SetPosition({0.f, -7.f, 0.25f});
        rig.Frames(1);
        rig.Hold(station);
        rig.Frames(1);
        EXPECT_EQ(rig.shooter->type, c.mode) << c.kind;
        const glm::vec3 at = rig.cannon()->transform().position();
        EXPECT_NEAR(glm::distance(at, glm::vec3(2.5f, -4.f, 0.25f)), 0.f, 1e-5f) << c.kind;
        EXPECT_EQ(rig.shooter->istwodiem, c.holdsFire);
        // The button is still down on the station. Kinds 0 and 1 let that hold fire, while kind 2
        // keeps istwodiem set and blocks it until the release.
        rig.Frames(10);
        EXPECT_EQ(bool(rig.shooter->flyingBall), !c.holdsFire) << c.kind;
        rig.Release(station);
        rig.Frames(1);
        EXPECT_FALSE(rig.shooter->istwodiem);
    }
}

TEST(BallShooterTest, TheGunnerPlaysAnAnimationUnlessItAlreadyPlaysItThenIdles) {
    ShooterRig rig;
    Ctr_Green* gunner = Ctr_Green::instance.get();
    ASSERT_NE(gunner, nullptr);
    SkeletonAnimation* skeleton = gunner->gameObject()->GetComponent<SkeletonAnimation>();
    // The gunner and the shooter share one skeleton, so the animations that either of them starts
    // replace each other on track 0.
    ASSERT_EQ(skeleton, rig.shooter->skeletonAnimation.get());
    gunner->MeoRun("Hurt", true);
    EXPECT_EQ(skeleton->CurrentName(0), "Hurt");
    EXPECT_EQ(skeleton->QueuedCount(0), 1u);
    rig.RunFor(0.5f);
    gunner->MeoRun("Hurt", true);  // already playing: it goes on, not from the start
    // A restart would have put the time back near zero; about 0.5 means that the second call left
    // the running animation alone. The next wait brings the total to 1.1 seconds, by which time
    // the queued idle has taken over.
    EXPECT_GT(skeleton->CurrentTime(0), 0.45f);
    EXPECT_LT(skeleton->PoseOf("Body")->tint.g, 0.9f);
    rig.RunFor(0.6f);
    EXPECT_EQ(skeleton->CurrentName(0), "idle");
    // The hurt pose shook and flushed the body; idle leaves it untinted.
    const SkeletonAnimation::BonePose* body = skeleton->PoseOf("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->tint, Color::White());
    Ctr_Green::AnimationHit(nullptr, "ban", false);  // nothing to play on: nothing happens
    Ref<GameObject> character = gunner->gameObject();
    // The win call ends with the character removed: it is still there after 0.9 seconds and gone
    // by 1.1. The gunner and skeleton pointers must not be used after that, which is why a Ref to
    // the object was taken first.
    gunner->AnMeo_Win();
    rig.RunFor(0.9f);
    EXPECT_TRUE(character);
    rig.RunFor(0.2f);
    EXPECT_FALSE(character);
}

}  // namespace
}  // namespace lumo::test
