#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/Painter.h"
#include "level/AutoPlayer.h"
#include "level/LevelContext.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiImage.h"
#include "support/LevelSceneStart.h"
#include "support/ScopedPrefs.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

// Everything a level shows in play was painted while it loaded: a picture painted on first use is
// a frame that stutters. Each test runs in a fresh process, so nothing was painted before it.
class LevelPicturesTest : public ::testing::Test {
protected:
    ScopedPrefs prefs;
};

// Every template the chain, the shooter and the bomb rain copy from, built once each.
TEST_F(LevelPicturesTest, CopyingAnyTemplateOfTheLevelPaintsNothing) {
    auto engine = OpenLevelScene(8);
    for (int frame = 0; frame < 2; ++frame) engine->Step(1.f / 60.f);
    LevelContext* context = LevelContext::Current();
    MonoUtils* registry = engine->scene().FindObjectOfType<MonoUtils>();
    ASSERT_NE(context, nullptr);
    ASSERT_NE(registry, nullptr);
    const ChainTemplates& t = context->templates;
    std::vector<PrefabPtr> all = {t.pusher,
                                  t.multiColor,
                                  t.bomb,
                                  t.hidden,
                                  t.black,
                                  t.BanhSet,
                                  t.convat,
                                  t.sphereExplosion,
                                  t.ballShadow,
                                  t.iceCover,
                                  t.protectCover,
                                  t.smokeHolePrefab,
                                  t.hiddenExplosion,
                                  t.boosterFollower,
                                  t.changeColorFX,
                                  t.colorExplosion,
                                  t.bombExplosion,
                                  t.effectShield,
                                  t.boss3FireHit,
                                  registry->longSameExplosion,
                                  registry->rainBomb,
                                  registry->slider};
    for (const auto* list : {&t.spheres, &t.sphereColors, &t.trace, &t.sphereExplosionColors, &t.breakIceFx,
                             &t.breakProtectFx, &t.shieldPrefab})
        all.insert(all.end(), list->begin(), list->end());
    int built = 0;
    for (const PrefabPtr& p : all) {
        if (!p || !p->build) continue;
        const uint64_t before = Painter::PicturesMade();
        GameObject* o = p->build(engine->scene());
        ASSERT_NE(o, nullptr) << p->name;
        ++built;
        EXPECT_EQ(Painter::PicturesMade(), before) << p->name << " painted a picture when copied";
    }
    EXPECT_GE(built, 40) << "the level has its templates";
}

// The busiest level played for a while: hidden, iced and booster balls, bursts, the smoke at the
// holes and the cannon's turns. The level's record is read in its first frame, its backdrop and
// tracks are made in the second.
TEST_F(LevelPicturesTest, PlayingTheBusiestLevelPaintsNothingAfterItLoads) {
    Random::Seed(1);
    auto engine = OpenLevelScene(8);
    AutoPlayer& player = engine->GetOrAddSystem<AutoPlayer>();
    for (int frame = 0; frame < 2; ++frame) engine->Step(1.f / 60.f);
    const uint64_t before = Painter::PicturesMade();
    for (int frame = 0; frame < 60 * 40; ++frame) engine->Step(1.f / 60.f);
    ASSERT_NE(MainController::instance.get(), nullptr);
    EXPECT_TRUE(MainController::instance->loadError.empty());
    EXPECT_GT(player.shots(), 10) << "the level was played";
    EXPECT_EQ(Painter::PicturesMade(), before);
}

}  // namespace
}  // namespace lumo::test

namespace lumo::test {
namespace {

// A run that shows nothing (headless play) keeps each picture's size, which play reads, but makes
// none of its pixels.
TEST_F(LevelPicturesTest, AHeadlessLevelHasItsPicturesSizesButNoPixels) {
    struct PaintingOff {
        PaintingOff() { Painter::SetPaintingEnabled(false); }
        ~PaintingOff() { Painter::SetPaintingEnabled(true); }
    } off;
    // Pictures kept from an earlier test in the same process may have been painted: only those
    // made after this one are looked at.
    const uint64_t firstNew = Image(1, 1).uid() + 1;
    auto engine = OpenLevelScene(8);
    for (int frame = 0; frame < 60; ++frame) engine->Step(1.f / 60.f);
    std::vector<SpritePtr> sprites;
    for (SpriteRenderer* r : engine->scene().FindObjectsOfType<SpriteRenderer>())
        sprites.push_back(r->sprite);
    for (UiImage* u : engine->scene().FindObjectsOfType<UiImage>()) sprites.push_back(u->sprite);
    int pictures = 0;
    for (const SpritePtr& s : sprites) {
        if (!s || !s->image || s->image->uid() < firstNew) continue;
        ++pictures;
        EXPECT_GT(s->image->width(), 0);
        EXPECT_GT(s->image->height(), 0);
        EXPECT_FALSE(s->image->allocated()) << s->image->width() << "x" << s->image->height();
    }
    EXPECT_GT(pictures, 0) << "the tracks at least are made for the level";
}

}  // namespace
}  // namespace lumo::test
