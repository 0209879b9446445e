/*
 * Fills the level's template registry, makes objects from it and checks their components, tags,
 * pictures and drawing order, then lets some of them run to see how they change. The fixture fills
 * the registry inside the scene's level context, so the tests and a ball's start hook use the same
 * templates. What Instantiate returns can be checked at once, but whatever a start hook creates
 * needs one frame first, and effects need running time to grow, fade and go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/ArtLayers.h"
#include "art/BallArt.h"
#include "art/CoverArt.h"
#include "art/EffectArt.h"
#include "art/ShieldArt.h"
#include "chain/BoosterFollower.h"
#include "chain/KhienBall.h"
#include "chain/Pusher.h"
#include "chain/Sphere.h"
#include "chain/Trace.h"
#include "level/LevelContext.h"
#include "level/MonoUtils.h"
#include "platform/Animator.h"
#include "platform/CircleCollider.h"
#include "platform/SpriteRenderer.h"
#include "scenes/EffectFader.h"
#include "scenes/LevelTemplates.h"
#include "support/EngineFixture.h"
#include "support/LevelContextFixture.h"

namespace lumo {
namespace {

using T = Sphere::Type;

// Gives each test a scene with a freshly filled registry. The registry pointer leads into the
// level context, so it is valid only as long as that context is.
class LevelTemplatesTest : public test::EngineTest {
protected:
    // The chain's templates in the level context (a ball's start hook finds them there) and the
    // level's own registry.
    ChainTemplates* registry = nullptr;
    MonoUtils* monoUtils = nullptr;
    void SetUp() override {
        registry = &test::AddLevelContext(scene())->templates;
        monoUtils = scene().Create("MonoUtils")->AddComponent<MonoUtils>();
        LevelTemplates::Fill(*monoUtils, *registry);
    }
    // Looks for the renderer on the ball's child named "Sprite" and gives null when the child or
    // its renderer is missing, so callers can assert on it.
    static SpriteRenderer* Picture(GameObject* ball) {
        Transform* t = ball->transform().Find("Sprite");
        return t ? t->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    }
};

TEST_F(LevelTemplatesTest, EveryBallTemplateIsATaggedTriggerBallShowingItsPicture) {
    // One template and what a ball made from it must be. The colour index is compared with the
    // ball's own only for T::Color, but it goes into the picture lookup for every case.
    struct Case {
        std::string what;
        PrefabPtr prefab;
        T type;
        int colorIndex;
    };
    std::vector<Case> cases;
    for (int i = 0; i < BallArt::COLORS; ++i) {
        // The first COLORS values of the type enum are the plain colours, so i serves as both type
        // and colour index. A colour ball has the one type T::Color and tells its colour by
        // colorIndex alone.
        cases.push_back({"spheres" + std::to_string(i), registry->spheres[i], T(i), i});
        cases.push_back({"sphereColors" + std::to_string(i), registry->sphereColors[i], T::Color, i});
    }
    cases.push_back({"multiColor", registry->multiColor, T::MultiColor, 0});
    cases.push_back({"bomb", registry->bomb, T::Bomb, 0});
    cases.push_back({"hidden", registry->hidden, T::Hidden, 0});
    cases.push_back({"black", registry->black, T::Black, 0});
    cases.push_back({"BanhSet", registry->BanhSet, T::BanhSet, 0});
    cases.push_back({"convat", registry->convat, T::Convat, 0});
    cases.push_back({"rainBomb", monoUtils->rainBomb, T::Bomb, 0});
    for (size_t i = 0; i < registry->trace.size(); ++i)
        cases.push_back({"trace" + std::to_string(i), registry->trace[i], T::Trace, 0});
    // The loop above takes however many traces there are, so a missing one would go unnoticed
    // without this count.
    ASSERT_EQ(registry->trace.size(), 2u) << "one trace per track count";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No frame runs before the checks, so they see the values the template gave and not what a
        // first frame might change.
        GameObject* ball = Instantiate(c.prefab, {1.f, 2.f, 0.f});
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->tag, "Sphere");
        auto* sphere = ball->GetComponent<Sphere>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_EQ(sphere->type, c.type);
        EXPECT_EQ(sphere->status, Sphere::Status::Moving);
        if (c.type == T::Color) EXPECT_EQ(sphere->colorIndex, c.colorIndex);
        if (c.type == T::Trace) {
            // A trace is found through its base class Sphere; the cast proves that the component
            // really is the derived type.
            EXPECT_NE(dynamic_cast<Trace*>(sphere), nullptr);
            EXPECT_GT(sphere->speed, 0.f) << "a trace takes its track speed from its template";
        }
        auto* col = ball->GetComponent<CircleCollider>();
        ASSERT_NE(col, nullptr);
        EXPECT_FLOAT_EQ(col->radius, Sphere::RADIUS);
        EXPECT_TRUE(col->isTrigger);
        SpriteRenderer* pic = Picture(ball);
        ASSERT_NE(pic, nullptr);
        // Sprites compare by pointer, so the picture must be the very object BallPicture hands out
        // for this type and colour. An equal copy would fail.
        EXPECT_EQ(pic->sprite, LevelTemplates::BallPicture(c.type, c.colorIndex));
        EXPECT_TRUE(pic->upright) << "the ball spins in 3D; its light must not";
        EXPECT_GE(pic->sortingLayer, ArtLayers::Ball);
    }
    // Entry i must belong to colour i, as in the lists of balls.
    for (int i = 0; i < BallArt::COLORS; ++i) EXPECT_EQ(registry->sphereMaterials[i], BallArt::Normal(i));
}

TEST_F(LevelTemplatesTest, ThePusherIsACartWithTwoAnimatedWheels) {
    GameObject* cart = Instantiate(registry->pusher, {0.f, 0.f, 0.f});
    ASSERT_NE(cart, nullptr);
    // The cart is itself a Sphere, which is how it is looked up here; the cast then checks for the
    // derived type.
    auto* pusher = dynamic_cast<Pusher*>(cart->GetComponent<Sphere>());
    ASSERT_NE(pusher, nullptr);
    EXPECT_EQ(pusher->type, T::Pusher);
    for (const char* name : {"Wheel1", "Wheel2"}) {
        Transform* w = cart->transform().Find(name);
        ASSERT_NE(w, nullptr) << name;
        auto* anim = w->gameObject()->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr) << name;
        // The pusher's links must lead to the animators of this copy's own wheels, first to first
        // and second to second. Links left on the template or swapped would fail here.
        EXPECT_EQ(anim, std::string(name) == "Wheel1" ? pusher->anim1.get() : pusher->anim2.get());
    }
    // Turning with the track, so no part of it is drawn upright.
    std::vector<SpriteRenderer*> parts;
    // Only direct children are searched, so a sprite on the cart itself or deeper in its tree is
    // not among the three.
    for (Transform* c : cart->transform().children())
        if (auto* r = c->gameObject()->GetComponent<SpriteRenderer>()) parts.push_back(r);
    ASSERT_EQ(parts.size(), 3u);
    for (SpriteRenderer* r : parts) EXPECT_FALSE(r->upright);
}

TEST_F(LevelTemplatesTest, SpheresHoldTheColoursInPlay) {
    // Each pair is the number of colours asked for and the number of ball templates expected. 1, 3
    // and 5 stay as they are, 0 is raised to 1 and 9 is cut to 5.
    const int cases[][2] = {{1, 1}, {3, 3}, {5, 5}, {0, 1}, {9, 5}};
    for (const auto& c : cases) {
        // New objects for each pair keep the lists apart from the fixture's registry and from the
        // pair before.
        MonoUtils fresh;
        ChainTemplates templates;
        LevelTemplates::Fill(fresh, templates, c[0]);
        ASSERT_EQ(int(templates.spheres.size()), c[1]) << c[0];
        // The colour balls are not narrowed by the number asked for: all of them are there even
        // when only one plain ball is.
        EXPECT_EQ(templates.sphereColors.size(), size_t(BallArt::COLORS));
    }
}

TEST_F(LevelTemplatesTest, ShadowsLieUnderBallsAndCoversOverThem) {
    GameObject* ball = Instantiate(registry->spheres[2], {0.5f, -1.f, 0.f});
    auto* sphere = ball->GetComponent<Sphere>();
    // Both counts must be set before the first frame, because the start hook reads them when it
    // makes the covers.
    sphere->iceLayer = 2;
    sphere->protectLayer = 3;
    Frames(1);  // the ball's start hook creates its shadow and covers from the registry
    GameObject* shadow = sphere->shadow.get();
    GameObject* ice = sphere->iceCover.get();
    GameObject* cage = sphere->protectCover.get();
    ASSERT_TRUE(shadow && ice && cage);
    // Gives the layer of the first renderer found in an object's tree, which may sit on a child.
    // Only the order of the layers is compared, not their values.
    auto layer = [](GameObject* o) { return o->GetComponentInChildren<SpriteRenderer>()->sortingLayer; };
    EXPECT_LT(layer(shadow), layer(ball->transform().Find("Sprite")->gameObject()));
    EXPECT_LT(layer(ball->transform().Find("Sprite")->gameObject()), layer(ice));
    EXPECT_LT(layer(ball->transform().Find("Sprite")->gameObject()), layer(cage));
    // The number of layers picks the picture: 2 of ice show Ice(2), 3 of protection show
    // Protect(3).
    EXPECT_EQ(ice->GetComponentInChildren<SpriteRenderer>()->sprite, CoverArt::Ice(2));
    EXPECT_EQ(cage->GetComponentInChildren<SpriteRenderer>()->sprite, CoverArt::Protect(3));
    EXPECT_EQ(shadow->GetComponentInChildren<SpriteRenderer>()->sprite, EffectArt::Shadow());
    ASSERT_EQ(registry->breakIceFx.size(), size_t(CoverArt::LAYERS));
    ASSERT_EQ(registry->breakProtectFx.size(), size_t(CoverArt::LAYERS));
}

// Each effect is followed through its whole life: one frame for a starting size, then 80 percent
// of its time, when it must be larger and fainter but still visible, then past its end, when it
// must be gone.
TEST_F(LevelTemplatesTest, OneShotEffectsGrowFadeAndRemoveThemselves) {
    struct Case {
        std::string what;
        PrefabPtr prefab;
        float life;
    };
    // The life next to each template is what the timing below is scaled by, so it must match the
    // template's own. The bomb and long-same explosions last one and a half times as long as the
    // others.
    std::vector<Case> cases = {{"sphereExplosion", registry->sphereExplosion, LevelTemplates::EXPLOSION_LIFE},
                               {"breakIceFx", registry->breakIceFx[0], LevelTemplates::BREAK_LIFE},
                               {"breakProtectFx", registry->breakProtectFx[2], LevelTemplates::BREAK_LIFE}};
    for (int i = 0; i < BallArt::COLORS; ++i)
        cases.push_back({"sphereExplosionColors" + std::to_string(i), registry->sphereExplosionColors[i],
                         LevelTemplates::EXPLOSION_LIFE});
    cases.push_back({"hiddenExplosion", registry->hiddenExplosion, LevelTemplates::EXPLOSION_LIFE});
    cases.push_back({"colorExplosion", registry->colorExplosion, LevelTemplates::EXPLOSION_LIFE});
    cases.push_back({"bombExplosion", registry->bombExplosion, LevelTemplates::EXPLOSION_LIFE * 1.5f});
    cases.push_back(
        {"longSameExplosion", monoUtils->longSameExplosion, LevelTemplates::EXPLOSION_LIFE * 1.5f});
    cases.push_back({"effectShield", registry->effectShield, LevelTemplates::BREAK_LIFE});
    cases.push_back({"boss3FireHit", registry->boss3FireHit, LevelTemplates::BREAK_LIFE});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A Ref turns false once its object is destroyed, so it can still be asked after the
        // effect has removed itself, where a raw pointer would dangle.
        Ref<GameObject> fx = Instantiate(c.prefab, {0.f, 0.f, 0.f});
        ASSERT_TRUE(fx);
        auto* r = fx->GetComponentInChildren<SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->sortingLayer, ArtLayers::Effect);
        Frames(1);
        const float scale0 = fx->transform().localScale.x;
        RunFor(c.life * 0.8f);
        ASSERT_TRUE(fx) << "gone too early";
        EXPECT_GT(fx->transform().localScale.x, scale0);
        EXPECT_LT(r->color.a, 0.6f);
        EXPECT_GT(r->color.a, 0.f);
        // The last fifth of the life and a little more, since time passes in whole frames: with a
        // life of 1 second the two runs add up to 1.05.
        RunFor(c.life * 0.2f + 0.05f);
        EXPECT_FALSE(fx) << "an effect must remove itself";
    }
}

TEST_F(LevelTemplatesTest, EffectFaderKeepsEachSpritesOwnTint) {
    GameObject* o = scene().Create("fx");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->color = {0.2f, 0.4f, 0.6f, 0.5f};
    // With these numbers the effect lives 1 second and its sprites keep their alpha until progress
    // 0.5, then fade to nothing at 1.
    auto* fader = o->AddComponent<EffectFader>(1.f, 1.f, 2.f, 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(r->color.a, 0.5f);
    RunFor(0.75f);  // halfway through the fade
    // The first frame counts too, so progress stands a little above 0.75.
    EXPECT_NEAR(fader->progress(), 0.77f, 0.03f);
    // At progress 0.77 the fade factor is 1 - 0.27 / 0.5 = 0.46, and the sprite's own alpha of 0.5
    // becomes 0.23.
    EXPECT_NEAR(r->color.a, 0.5f * (1 - (fader->progress() - 0.5f) / 0.5f), 1e-4f);
    // Only alpha may change; the colour channels stay as they were set.
    EXPECT_FLOAT_EQ(r->color.r, 0.2f);
}

// The fade reaches every sprite of the effect's tree, each from its own alpha, and the effect is gone
// at the end of its life.
TEST_F(LevelTemplatesTest, EffectFaderFadesTheSpritesOfItsChildrenToo) {
    GameObject* o = scene().Create("fx");
    GameObject* child = scene().Create("ring", o);
    GameObject* grandchild = scene().Create("spark", child);
    const float alphas[] = {1.f, 0.8f, 0.4f, 0.25f};
    // The child carries two renderers, so a fader that took only the first one of each object
    // would be caught.
    std::vector<SpriteRenderer*> sprites = {
        o->AddComponent<SpriteRenderer>(), child->AddComponent<SpriteRenderer>(),
        child->AddComponent<SpriteRenderer>(), grandchild->AddComponent<SpriteRenderer>()};
    // The alphas are set before the fader is added, so they are the values it starts from.
    for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->color.a = alphas[i];
    auto* fader = o->AddComponent<EffectFader>(1.f, 1.f, 2.f, 0.5f);
    Frames(1);
    RunFor(0.75f);
    const float fade = 1 - (fader->progress() - 0.5f) / 0.5f;
    // The factor must lie strictly between 0 and 1: at 0 every sprite would be clear whatever its
    // own alpha, and at 1 none would have faded yet.
    ASSERT_GT(fade, 0.f);
    ASSERT_LT(fade, 1.f);
    for (size_t i = 0; i < sprites.size(); ++i)
        EXPECT_NEAR(sprites[i]->color.a, alphas[i] * fade, 1e-4f) << i;
    // Brings the time to 1.25 seconds, past the life of 1. The sprite and object pointers are dead
    // by then, so the effect is looked up by name.
    RunFor(0.5f);
    EXPECT_EQ(scene().Find("fx"), nullptr);
}

TEST_F(LevelTemplatesTest, ShieldsAcceptTheirColourAndTurnWithTheTrack) {
    ASSERT_EQ(registry->shieldPrefab.size(), size_t(BallArt::COLORS));
    for (int k = 0; k < BallArt::COLORS; ++k) {
        SCOPED_TRACE(k);
        GameObject* shield = Instantiate(registry->shieldPrefab[k], {0.f, 1.f, -0.3f});
        ASSERT_NE(shield, nullptr);
        EXPECT_EQ(shield->tag, "Shield");
        auto* khien = shield->GetComponent<KhienBall>();
        ASSERT_NE(khien, nullptr);
        // The position in the list is the colour: shield k has type k, and its intact and broken
        // pictures are those of k as well.
        EXPECT_EQ(int(khien->type), k);
        auto* col = shield->GetComponent<CircleCollider>();
        ASSERT_NE(col, nullptr);
        EXPECT_TRUE(col->isTrigger);
        auto* r = shield->GetComponentInChildren<SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->sprite, ShieldArt::Intact(k));
        EXPECT_FALSE(r->upright);
        EXPECT_GT(r->sortingLayer, ArtLayers::Ball) << "a shield stands over the chain";
        ASSERT_EQ(registry->BrokenShield.size(), size_t(BallArt::COLORS));
        EXPECT_EQ(registry->BrokenShield[k], ShieldArt::Broken(k));
    }
}

TEST_F(LevelTemplatesTest, MarkersShowTheBoosterTheyAreGiven) {
    GameObject* ball = Instantiate(registry->spheres[0], {2.f, -3.f, 0.f});
    // Runs over the booster types from 0 up to and including Backward. The marker's picture must
    // follow the type given to Init, while the colour-change ring shows the same picture for each
    // of them.
    for (int t = 0; t <= int(BallBoosterType::Backward); ++t) {
        SCOPED_TRACE(t);
        GameObject* marker = Instantiate(registry->boosterFollower, {0.f, 0.f, 0.f});
        ASSERT_NE(marker, nullptr);
        auto* follower = marker->GetComponent<BoosterFollower>();
        ASSERT_NE(follower, nullptr);
        // The template must already link the follower to its image, because the checks after Init
        // read the picture through that link.
        ASSERT_TRUE(follower->image);
        follower->Init(ball, BallBoosterType(t));
        EXPECT_EQ(follower->image->sprite, EffectArt::BoosterMarker(int(t)));
        EXPECT_EQ(follower->image->sortingLayer, ArtLayers::Marker);

        GameObject* ring = Instantiate(registry->changeColorFX, {0.f, 0.f, 0.f});
        auto* ringFollower = ring->GetComponent<BoosterFollower>();
        ASSERT_NE(ringFollower, nullptr);
        ringFollower->Init(ball, BallBoosterType(t));
        EXPECT_EQ(ringFollower->image->sprite, EffectArt::ColorChangeMarker());
    }
}

TEST_F(LevelTemplatesTest, HoleSmokeStaysAndCurls) {
    // Held by a Ref so that its survival can be checked after 5 seconds of running.
    Ref<GameObject> smoke = Instantiate(registry->smokeHolePrefab, {1.f, 1.f, -0.4f});
    ASSERT_TRUE(smoke);
    ASSERT_FALSE(smoke->transform().children().empty());
    Transform* puff = smoke->transform().children()[0];
    Frames(1);
    const glm::quat before = puff->localRotation;
    RunFor(5.f);
    ASSERT_TRUE(smoke) << "the smoke lives until its controller removes it";
    // A quaternion and its negative mean the same rotation, hence the absolute value. A dot
    // product of 1 means no turn, and 0.9999 is a turn of about 1.6 degrees, so the puff must have
    // turned further than that.
    EXPECT_LT(std::abs(glm::dot(before, puff->localRotation)), 0.9999f) << "the puffs turn";
    EXPECT_EQ(puff->gameObject()->GetComponent<SpriteRenderer>()->sprite, EffectArt::Smoke());
}

}  // namespace
}  // namespace lumo
