/*
 * Plays level 8 from a fixed random seed for 26 seconds, draws one frame off-screen and checks
 * that plain balls standing clear of the others show their own colour in it. The set-up makes the
 * frame; the test then takes ball positions from the live chains, turns them into pixels and
 * compares the picture there with the palette. The game must not advance between reading the frame
 * and looking up the balls, or positions and pixels would no longer belong together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/BallArt.h"
#include "chain/SphereController.h"
#include "level/MainController.h"
#include "platform/ImageFile.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "support/EngineFixture.h"
#include "support/ScopedPrefs.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

// A two-track level of the game, run to the middle of its first waves and drawn off-screen: the
// balls of both chains show in their own colours where they are.
class LevelScreenshotTest : public EngineTest {
protected:
    ScopedPrefs prefs;
    OffscreenBackend* off = nullptr;
    ImagePtr frame;

    void SetUp() override {
        RenderSystem& render = engine.GetOrAddSystem<RenderSystem>();
        off = render.SetBackend(std::make_unique<OffscreenBackend>());
        ASSERT_TRUE(off->ok());
        Random::Seed(11);
        LevelScene::recordsFolder.clear();
        LevelController::SetCurrentLevel(8);
        engine.RegisterScene(SceneNames::LEVEL, [](Scene& s) { LevelScene::Build(s); });
        engine.LoadSceneNow(SceneNames::LEVEL);
        // One picture is enough, so the long run goes undrawn; drawing must be on again before the
        // last frame, the one ReadPixels returns.
        render.SetDrawing(false);
        RunFor(26.f);
        render.SetDrawing(true);
        Frames(1);
        frame = off->ReadPixels();
        ASSERT_TRUE(frame);
    }

    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when there may be no frame yet.
        if (HasFailure() && frame) {
            const std::string path = ::testing::TempDir() + "level_screenshot.png";
            if (ImageFile::SavePng(*frame, path)) std::printf("frame kept in %s\n", path.c_str());
        }
    }

    glm::ivec2 ToPixel(glm::vec3 world) {
        const glm::vec3 s = engine.camera().WorldToScreenPoint(world);
        return {int(std::floor(s.x)), int(std::floor(s.y))};
    }
};

TEST_F(LevelScreenshotTest, BallsOfBothTracksShowTheirColours) {
    MainController* mc = MainController::instance.get();
    ASSERT_NE(mc, nullptr);
    ASSERT_TRUE(mc->loadError.empty()) << mc->loadError;
    ASSERT_EQ(mc->sphereControllers.size(), 2u);
    // Balls of both tracks go into one list, since a ball of one chain can also lie over a ball of
    // the other.
    std::vector<const Sphere*> all;
    for (const auto& c : mc->sphereControllers)
        for (const Ref<Sphere>& s : c->spheres)
            if (s) all.push_back(s.get());
    for (const auto& c : mc->sphereControllers) {
        SCOPED_TRACE("track " + std::to_string(c->index));
        int checked = 0;
        for (const Ref<Sphere>& ref : c->spheres) {
            const Sphere* s = ref.get();
            // Below COLORS a type number is also its palette index; a ball under a cover would not
            // show its plain colour.
            if (!s || int(s->type) >= BallArt::COLORS || s->iceLayer || s->protectLayer) continue;
            const glm::vec3 p = s->transform().position();
            // A ball another one lies over (a wave catching up with the one before) shows partly.
            bool alone = true;
            for (const Sphere* o : all)
                if (o != s && glm::distance(o->transform().position(), p) < 0.5f) alone = false;
            if (!alone) continue;
            const glm::ivec2 at = ToPixel(p);
            // The block averaged below reaches 2 pixels to each side: at x = 2 it starts in column
            // 0, at width - 3 it ends in the last column.
            ASSERT_TRUE(at.x >= 2 && at.y >= 2 && at.x < frame->width() - 2 && at.y < frame->height() - 2);
            Color sum{0, 0, 0, 1};
            for (int y = -2; y <= 2; ++y)
                for (int x = -2; x <= 2; ++x) {
                    const Color px = frame->GetPixel(at.x + x, at.y + y);
                    sum.r += px.r / 25, sum.g += px.g / 25, sum.b += px.b / 25;
                }
            int nearest = -1;
            float best = 1e9f;
            for (int k = 0; k < BallArt::COLORS; ++k) {
                const Color q = BallArt::Palette(k);
                const float d = std::hypot(sum.r - q.r, sum.g - q.g, sum.b - q.b);
                if (d < best) best = d, nearest = k;
            }
            EXPECT_EQ(nearest, int(s->type)) << "ball at " << at.x << "," << at.y;
            // Some palette entry is always the nearest, even to bare backdrop, so the distance
            // itself must be small too.
            EXPECT_LT(best, 0.2f) << "ball at " << at.x << "," << at.y;
            ++checked;
        }
        // Without a minimum, a chain whose balls were all skipped would pass.
        EXPECT_GE(checked, 10) << "the chain is on its way";
    }
}

}  // namespace
}  // namespace lumo::test
