#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "chain/ChainEvents.h"
#include "chain/GameState.h"
#include "chain/PlayToken.h"
#include "chain/SphereController.h"
#include "level/Item.h"
#include "level/ShooterRig.h"
#include "level/SpawnAndMoveObjects.h"
#include "platform/SpriteRenderer.h"
#include "util/Subscription.h"

namespace lumo::test {
namespace {

using T = Sphere::Type;

// Field items on the real cannon: a shot fired straight at an item three units up the field.
struct ItemRig : ShooterRig {
    std::vector<ChainEvents::ItemTaken> taken;
    Subscription heard;
    Ref<GameObject> item;
    glm::vec3 at;
    float born = 0;  // game time of the item's first frame

    explicit ItemRig(ItemKind kind) {
        heard = context->events.itemTaken.Subscribe(
            [this](const ChainEvents::ItemTaken& e) { taken.push_back(e); });
        // The coin flight, with plain copies for coins.
        auto* coins = scene().Create("coins")->AddComponent<SpawnAndMoveObjects>();
        coins->objectTemplate = Prefab::Make("coin", [](Scene& s) { return s.Create("coin"); });
        coins->quality = 3;
        registry->coinFlight = coins;
        registry->coinMoveTarget = {3.f, 8.f, 0.f};
        at = shooter->muzzlePosition() + glm::vec3(0.f, 3.f, -0.3f);
        item = Instantiate(registry->ItemTemplate(kind), at);
        Frames(1);
        born = Time::time();
    }
    // Fires once at the item; returns the shot, in the air.
    Ref<Sphere> Fire() {
        Hold(at);
        for (int i = 0; i < 30 && !shooter->flyingBall; ++i) Frames(1);
        Release(at);
        Frames(1);
        return shooter->flyingBall;
    }
    void UntilGone(const Ref<Sphere>& shot) {
        for (int i = 0; i < 120 && shot; ++i) Frames(1);
    }
};

// Every kind: the shot is used up, the level hears which item it was and where, the item goes 0.1 s
// later, and the kind acts. Another activity's flight and a join running meanwhile keep their tokens:
// the hit gives back the shot's token alone, and the shooter's request takes none.
TEST(ItemTest, EachKindActsWhenAShotHitsIt) {
    struct Case {
        ItemKind kind;
        const char* what;
        std::function<bool(ShooterRig&)> done;
    };
    const Case cases[] = {
        {ItemKind::Backward, "the chains roll back", [](ShooterRig&) { return GameState::IsBackwarding(); }},
        {ItemKind::Pause, "the chains stop", [](ShooterRig&) { return SphereController::isPausing(); }},
        {ItemKind::Bomb, "the current ball is a bomb",
         [](ShooterRig& r) {
             return r.shooter->currentBall()->type == T::Bomb && r.shooter->nextBall()->type == T::Sphere3;
         }},
        {ItemKind::Color, "the current ball is a colour changer",
         [](ShooterRig& r) {
             return r.shooter->currentBall()->type == T::Color && r.shooter->nextBall()->type == T::Sphere3;
         }},
        {ItemKind::MultiColor, "both balls are wild",
         [](ShooterRig& r) {
             return r.shooter->currentBall()->type == T::MultiColor &&
                    r.shooter->nextBall()->type == T::MultiColor;
         }},
        {ItemKind::RainBomb, "a bomb rain runs",
         [](ShooterRig& r) { return r.registry->numDroppingBomb == 1; }},
        {ItemKind::Coin, "coins fly from the item to the coin marker",
         [](ShooterRig& r) {
             const SpawnAndMoveObjects* f = r.registry->coinFlight.get();
             const glm::vec3 item = r.shooter->muzzlePosition() + glm::vec3(0.f, 3.f, -0.3f);
             return f && f->waypoints.size() == 3 && f->waypoints[0] == item - glm::vec3(0.f, 0.f, 1.f) &&
                    f->waypoints.back() == glm::vec3(3.f, 8.f, -1.f) && r.scene().Find("coin") != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemRig rig(c.kind);
        ASSERT_TRUE(rig.item);
        ASSERT_EQ(rig.item->tag, "Item");
        ASSERT_EQ(rig.item->GetComponent<Item>()->kind(), c.kind);
        Ref<Sphere> shot = rig.Fire();
        ASSERT_TRUE(shot);
        EXPECT_FALSE(c.done(rig)) << "not before the hit";
        PlayToken otherFlight(GameState::State::Flying);  // a rain bomb falling meanwhile
        PlayToken join(GameState::State::Joining);
        rig.UntilGone(shot);
        ASSERT_FALSE(shot) << "the shot is used up";
        ASSERT_EQ(rig.taken.size(), 1u);
        EXPECT_EQ(rig.taken[0].kind, int(c.kind));
        EXPECT_EQ(rig.taken[0].at, rig.at);
        EXPECT_TRUE(rig.item) << "the item stays a moment";
        rig.Frames(2);
        EXPECT_TRUE(c.done(rig));
        EXPECT_EQ(ShooterRig::FlyingTokens(), 1) << "the other flight keeps its token";
        EXPECT_TRUE(GameState::IsJoining());
        rig.RunFor(Item::REMOVE_DELAY);
        EXPECT_FALSE(rig.item);
        otherFlight.Release();
        join.Release();
        EXPECT_EQ(ShooterRig::FlyingTokens(), 0);
        EXPECT_EQ(rig.taken.size(), 1u) << "taken once";
    }
}

// Only a ball in flight takes an item; one that lies there goes after 10 s, fading out over the
// last two, and pulses gently until then.
TEST(ItemTest, AnItemNobodyHitsFadesOutAndGoesAfterTenSeconds) {
    ItemRig rig(ItemKind::Pause);
    const auto& templates = rig.context->templates;
    for (Sphere::Status status : {Sphere::Status::Moving, Sphere::Status::Preparing}) {
        GameObject* ball = Instantiate(templates.spheres[0], rig.at);
        ball->GetComponent<Sphere>()->status = status;
        rig.Frames(2);
        rig.scene().Destroy(ball);
    }
    EXPECT_TRUE(rig.taken.empty());
    SpriteRenderer* picture = rig.item->GetComponentInChildren<SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    struct Moment {
        float at;
        float alphaFrom, alphaTo;
    };
    const Moment moments[] = {{2.f, 1.f, 1.f}, {7.9f, 1.f, 1.f}, {9.f, 0.45f, 0.55f}, {9.8f, 0.05f, 0.15f}};
    float smallest = 10, largest = 0;
    const float born = rig.born;
    for (const Moment& m : moments) {
        while (Time::time() - born < m.at) {
            rig.Frames(1);
            const float s = picture->gameObject()->transform().localScale.x;
            if (Time::time() - born > Item::POP_TIME) {
                smallest = std::min(smallest, s);
                largest = std::max(largest, s);
            }
        }
        ASSERT_TRUE(rig.item) << m.at;
        EXPECT_GE(picture->color.a, m.alphaFrom) << m.at;
        EXPECT_LE(picture->color.a, m.alphaTo) << m.at;
    }
    EXPECT_NEAR(largest, 1.f + Item::PULSE_SIZE, 0.01f);
    EXPECT_NEAR(smallest, 1.f - Item::PULSE_SIZE, 0.01f);
    rig.RunFor(0.3f);
    EXPECT_FALSE(rig.item);
    EXPECT_TRUE(rig.taken.empty());
}

// A bomb item hit while the balls are being swapped: the bomb comes once the swap is over, on the
// ball that is current then.
TEST(ItemTest, ABombItemHitDuringASwapGivesTheBombAfterTheSwap) {
    ItemRig rig(ItemKind::Bomb);
    Ref<Sphere> shot = rig.Fire();
    ASSERT_TRUE(shot);
    while (shot && glm::distance(glm::vec2(shot->transform().position()), glm::vec2(rig.at)) > 1.2f)
        rig.Frames(1);
    rig.shooter->ExchangeBalls();
    ASSERT_TRUE(rig.shooter->isExchanging);
    rig.UntilGone(shot);
    ASSERT_EQ(rig.taken.size(), 1u);
    ASSERT_TRUE(rig.shooter->isExchanging) << "the hit came during the swap";
    rig.Frames(2);
    EXPECT_NE(rig.shooter->currentBall()->type, T::Bomb) << "not while the swap runs";
    rig.RunFor(BallShooter::EXCHANGE_TIME);
    rig.Frames(1);
    EXPECT_FALSE(rig.shooter->isExchanging);
    EXPECT_EQ(rig.shooter->currentBall()->type, T::Bomb);
    EXPECT_EQ(ShooterRig::FlyingTokens(), 0);
}

}  // namespace
}  // namespace lumo::test
