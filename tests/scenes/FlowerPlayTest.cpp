#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/FlowerArt.h"
#include "art/Painter.h"
#include "level/Flowerboster.h"
#include "level/Flowerdan.h"
#include "level/HoaBooter.h"
#include "platform/GameObject.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Time.h"
#include "scenes/FooterRig.h"

namespace lumo::test {
namespace {

using T = Sphere::Type;

// The level's flower on the real level scene: it stands at (-4, -3) (its bud 1.2 higher), a seed
// leaves the bud every second and a half.
class FlowerPlayTest : public FooterRig {
public:
    static constexpr float kDelay = 1.f;
    static constexpr glm::vec3 kFoot{-4.f, -3.f, 0.f};

    void Plant(const json& flower) {
        json record = Record();
        record["flower"] = flower;
        Open(record);
        ASSERT_TRUE(HoaBooter::instance);
    }
    static json Drift(glm::vec2 velocity, float stopHeight) {
        return {{"position", {kFoot.x, kFoot.y}},
                {"delay", kDelay},
                {"seed", "drift"},
                {"velocity", {velocity.x, velocity.y}},
                {"stopHeight", stopHeight}};
    }
    std::vector<Flowerboster*> Seeds() { return scene().FindObjectsOfType<Flowerboster>(); }
    // Steps until `done` holds (at most `seconds`).
    template <class F>
    bool Until(F done, float seconds) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) Frames(1);
        return done();
    }
};

TEST_F(FlowerPlayTest, ASeedComesOutEveryDelayAndAHalfWithTheBudOpening) {
    Plant(Drift({0.f, -1.f}, -6.f));
    HoaBooter& flower = *HoaBooter::instance;
    const float planted = Time::time();
    uint64_t paintedOnRelease = 0;
    std::vector<float> releases;
    std::vector<std::string> animationAtRelease;
    for (int i = 0; i < 60 * 7; ++i) {
        const int before = flower.released;
        const uint64_t pictures = Painter::PicturesMade();
        Frames(1);
        if (flower.released != before) {
            paintedOnRelease += Painter::PicturesMade() - pictures;
            releases.push_back(Time::time());
            animationAtRelease.push_back(flower.skeletonAnimation->CurrentName());
        }
    }
    ASSERT_EQ(releases.size(), 4u);
    const float frame = 1.f / 60.f;
    EXPECT_NEAR(releases[0] - planted, kDelay + HoaBooter::OPEN_TIME, 2.5f * frame);
    for (size_t i = 1; i < releases.size(); ++i)
        EXPECT_NEAR(releases[i] - releases[i - 1], kDelay + HoaBooter::OPEN_TIME, 1.5f * frame) << i;
    for (const std::string& a : animationAtRelease) EXPECT_EQ(a, "ban");
    EXPECT_EQ(Seeds().size(), 4u) << "seeds stay until something touches them";
    Frames(60);
    EXPECT_EQ(flower.skeletonAnimation->CurrentName(), "idle") << "the bud closes and sways again";
    EXPECT_EQ(paintedOnRelease, 0u) << "the flower's pictures were painted with the level";
}

// A seed drifts with the flower's velocity until it is down to the stop height, and rests there; a
// shot that touches it then is used up, the seed goes, and the cannon's current ball is a bomb.
// Whichever of the two was made first (contacts are told in that order), the shot and the seed both
// do their part.
TEST_F(FlowerPlayTest, ASettledSeedTakesTheShotThatTouchesItAndLoadsABomb) {
    for (bool shotMadeAfterSeed : {false, true}) {
        SCOPED_TRACE(shotMadeAfterSeed ? "the shot loaded after the seed came out" : "the shot loaded first");
        TearDown();
        engine.LoadSceneNow(SceneNames::LEVEL);
        Plant(Drift({0.5f, -1.f}, -3.2f));
        ASSERT_TRUE(Until([&] { return !Seeds().empty() && Seeds()[0]->nobom; }, 5.f));
        if (shotMadeAfterSeed) {
            // Two shots away: the ball loaded now came after the seed.
            for (int i = 0; i < 2; ++i) {
                FireAway();
                Frames(1);
                UntilNormal();
            }
        }
        Flowerboster* seed = Seeds()[0];
        const glm::vec3 rest = seed->transform().position();
        EXPECT_LE(rest.y, -3.2f);
        EXPECT_GT(rest.y, -3.2f - 1.f / 60.f - 1e-4f) << "it stops on the step that reaches the height";
        // From the bud (y -1.8) down 1.4 at 1 per second, moving 0.5 per second sideways.
        EXPECT_NEAR(rest.x, kFoot.x + 0.5f * 1.4f, 0.02f);
        Frames(30);
        EXPECT_EQ(seed->transform().position(), rest) << "at rest it stays";

        ASSERT_NE(CurrentType(), T::Bomb);
        Ref<Sphere> shot(Current());
        Ref<GameObject> seedObject(seed->gameObject());
        Shooter().Shoot(rest);
        ASSERT_TRUE(Until([&] { return !shot || shot->status != Sphere::Status::Flying; }, 2.f));
        Frames(2);
        EXPECT_FALSE(seedObject) << "the seed is used";
        EXPECT_TRUE(!shot || shot->status != Sphere::Status::Flying) << "the shot is used up";
        EXPECT_TRUE(GameState::IsNormal()) << "its flight has ended";
        EXPECT_EQ(CurrentType(), T::Bomb);
    }
}

// Several seeds may be out at once: each answers for itself. A shot through a seed still on its
// way flies on while another seed rests elsewhere, and the drifting seed stays.
TEST_F(FlowerPlayTest, AShotThroughADriftingSeedFliesOnWhileAnotherRests) {
    Plant(Drift({1.2f, -0.5f}, -2.7f));
    ASSERT_TRUE(Until([&] { return Seeds().size() == 2 && Time::time() > 3.6f; }, 6.f));
    std::vector<Flowerboster*> seeds = Seeds();
    std::sort(seeds.begin(), seeds.end(),
              [](auto* a, auto* b) { return a->transform().position().x > b->transform().position().x; });
    ASSERT_TRUE(seeds[0]->nobom) << "the first seed rests";
    ASSERT_FALSE(seeds[1]->nobom) << "the second is on its way";
    Flowerboster* drifting = seeds[1];
    const glm::vec3 at = drifting->transform().position();
    // Lead it by its drift over the shot's flight.
    const float flight = glm::distance(at, Shooter().muzzlePosition()) / 12.f;
    Ref<Sphere> shot(Current());
    Shooter().Shoot(at + glm::vec3(1.2f, -0.5f, 0.f) * flight);
    float closest = 1e9f;
    for (int i = 0; i < 90 && shot && shot->status == Sphere::Status::Flying; ++i) {
        Frames(1);
        if (shot)
            closest = std::min(closest,
                               glm::distance(shot->transform().position(), drifting->transform().position()));
        if (shot && shot->transform().position().y > at.y + 1.f) break;
    }
    EXPECT_LT(closest, Sphere::RADIUS + FlowerArt::SEED_RADIUS) << "the shot went through the seed";
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->status, Sphere::Status::Flying) << "it flies on";
    EXPECT_EQ(Seeds().size(), 2u);
    EXPECT_NE(CurrentType(), T::Bomb);
}

// A flying seed goes straight to the target at its speed and rests exactly there.
TEST_F(FlowerPlayTest, AFlyingSeedRestsExactlyOnItsTarget) {
    const glm::vec3 target{-1.f, -1.8f + 2.4f, 0.f};
    Plant({{"position", {kFoot.x, kFoot.y}},
           {"delay", kDelay},
           {"seed", "target"},
           {"target", {target.x, target.y}},
           {"speed", 2.0}});
    ASSERT_TRUE(Until([&] { return !scene().FindObjectsOfType<Flowerdan>().empty(); }, 3.f));
    Flowerdan* seed = scene().FindObjectsOfType<Flowerdan>()[0];
    const float out = Time::time();
    EXPECT_FALSE(seed->nobom);
    ASSERT_TRUE(Until([&] { return seed->nobom; }, 5.f));
    // From the bud (-4, -1.8) to (-1, 0.6): 3.84 at 2 per second.
    EXPECT_NEAR(Time::time() - out, glm::distance(kFoot + glm::vec3(0, 1.2f, 0), target) / 2.f, 2.f / 60.f);
    EXPECT_EQ(seed->transform().position(), target);
    EXPECT_FLOAT_EQ(seed->speed, 2.f);
}

}  // namespace
}  // namespace lumo::test
