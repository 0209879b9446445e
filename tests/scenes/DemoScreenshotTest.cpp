/*
 * SetUp draws one frame of the demo scene off-screen and notes the first path's waypoints and what
 * the balls were at that moment. Both tests then call RenderBackgroundOnly, which destroys the
 * other objects and draws a second image to compare with. One test looks where the balls project,
 * the other at a grid of points away from the track. The notes are copies because the balls
 * themselves are gone when the tests use them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/BallArt.h"
#include "chain/Paths.h"
#include "chain/Sphere.h"
#include "platform/ImageFile.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "scenes/DemoScene.h"
#include "scenes/SceneNames.h"
#include "support/EngineFixture.h"

namespace lumo {
namespace {

// Renders the demo frame off-screen, then the same frame with only its background left, and
// checks what a player sees: each plain ball in its own colour where it projects, and the field
// untouched away from the track.
class DemoScreenshotTest : public test::EngineTest {
protected:
    OffscreenBackend* off = nullptr;
    ImagePtr frame, background;
    std::vector<glm::vec3> track;
    struct Ball {
        std::string name;
        Sphere::Type type;
        bool covered;
        glm::vec3 position;
    };
    std::vector<Ball> balls;

    void SetUp() override {
        off = engine.GetOrAddSystem<RenderSystem>().SetBackend(std::make_unique<OffscreenBackend>());
        ASSERT_TRUE(off->ok());
        engine.RegisterScene(SceneNames::FIRST, [](Scene& s) { DemoScene::Build(s); });
        engine.LoadSceneNow(SceneNames::FIRST);
        Frames(1);
        frame = off->ReadPixels();
        ASSERT_TRUE(frame);
        ASSERT_TRUE(Paths::instance);
        track = Paths::instance->waypoints[0];
        ASSERT_GT(track.size(), 100u);
        for (GameObject* o : scene().FindGameObjectsWithTag("Sphere")) {
            auto* s = o->GetComponent<Sphere>();
            ASSERT_NE(s, nullptr) << o->name;
            balls.push_back(
                {o->name, s->type, s->iceLayer > 0 || s->protectLayer > 0, o->transform().position()});
        }
    }

    // The first frame must have been read by now, as the balls do not come back. Objects with a
    // parent are skipped, which keeps whatever hangs under Background; the others are expected to
    // go with their root.
    void RenderBackgroundOnly() {
        for (auto& o : scene().objects())
            if (o->name != "Background" && !o->transform().parent()) scene().Destroy(o.get());
        Frames(1);
        background = off->ReadPixels();
    }

    // GoogleTest calls this even when an ASSERT stopped SetUp, so either image may still be null.
    void TearDown() override {
        if (!HasFailure()) return;
        // Keep the frames of a failed run to look at.
        const std::string dir = ::testing::TempDir();
        if (frame) ImageFile::SavePng(*frame, dir + "demo_frame.png");
        if (background) ImageFile::SavePng(*background, dir + "demo_background.png");
        std::printf("Frames kept in %sdemo_frame.png and %sdemo_background.png\n", dir.c_str(), dir.c_str());
    }

    glm::ivec2 ToPixel(glm::vec3 world) {
        glm::vec3 s = engine.camera().WorldToScreenPoint(world);
        // Floor, not a plain cast: -0.3 becomes -1 and fails the on-screen check, where a cast
        // would give pixel 0.
        return {int(std::floor(s.x)), int(std::floor(s.y))};
    }
    // Mean colour of a square 2 * half + 1 pixels a side: half = 2 averages 25 pixels. Alpha is
    // not averaged but set to 1.
    static Color Patch(const Image& img, glm::ivec2 at, int half) {
        Color sum{0, 0, 0, 0};
        int n = 0;
        for (int y = -half; y <= half; ++y)
            for (int x = -half; x <= half; ++x) {
                Color c = img.GetPixel(at.x + x, at.y + y);
                sum.r += c.r, sum.g += c.g, sum.b += c.b, ++n;
            }
        return {sum.r / n, sum.g / n, sum.b / n, 1};
    }
    float DistanceToTrack(glm::vec3 p) const {
        float best = 1e9f;
        for (size_t i = 0; i + 1 < track.size(); ++i) {
            glm::vec3 a = track[i], ab = track[i + 1] - a;
            // t is the nearest point's place along the segment, held to its ends. With a = (0,0),
            // ab = (2,0) and p = (3,1) it is 6 / 4 = 1.5, cut to 1. The 1e-9 keeps two equal
            // waypoints from dividing by zero.
            float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.f, 1.f);
            best = std::min(best, glm::distance(p, a + t * ab));
        }
        return best;
    }
};

int NearestPalette(Color c, float* distance) {
    int best = -1;
    float bestD = 1e9f;
    for (int j = 0; j < BallArt::COLORS; ++j) {
        Color p = BallArt::Palette(j);
        float d = std::hypot(c.r - p.r, c.g - p.g, c.b - p.b);
        if (d < bestD) bestD = d, best = j;
    }
    *distance = bestD;
    return best;
}

TEST_F(DemoScreenshotTest, BallsShowTheirColoursWhereTheyProject) {
    RenderBackgroundOnly();
    int plain = 0;
    for (const Ball& b : balls) {
        const glm::ivec2 at = ToPixel(b.position);
        SCOPED_TRACE(b.name + " at " + std::to_string(at.x) + "," + std::to_string(at.y));
        ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < frame->width() && at.y < frame->height())
            << "off screen";
        // Something is drawn over the field at every ball's place (a dark ball shows by its
        // highlight and rim, so look over the ball's inner disc).
        float changed = 0;
        for (int y = -18; y <= 18; ++y)
            for (int x = -18; x <= 18; ++x) {
                if (x * x + y * y > 18 * 18) continue;
                const Color p = frame->GetPixel(at.x + x, at.y + y),
                            q = background->GetPixel(at.x + x, at.y + y);
                // Keeps the largest difference in the disc, summed over the channels: 0.25 in each
                // makes 0.75 and passes the 0.6 below.
                changed = std::max(changed, std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b));
            }
        EXPECT_GT(changed, 0.6f);
        const Color c = Patch(*frame, at, 2);
        const int t = int(b.type);
        // Types numbered from COLORS up have no palette entry to compare with. Such balls and
        // covered ones have already been checked for being drawn at all.
        if (t >= BallArt::COLORS || b.covered) continue;
        ++plain;
        float d = 0;
        EXPECT_EQ(NearestPalette(c, &d), t);
        // Some entry is always nearest, so the distance is limited too, or a washed-out colour
        // could pass.
        EXPECT_LT(d, 0.2f);
    }
    EXPECT_GT(balls.size(), 60u) << "the demo chain fills the track";
    EXPECT_GT(plain, 40);
}

TEST_F(DemoScreenshotTest, TheFieldAwayFromTheTrackIsOnlyBackground) {
    RenderBackgroundOnly();
    const Camera& cam = engine.camera();
    int checked = 0, onTrack = 0;
    for (int y = 10; y < frame->height(); y += 24)
        for (int x = 10; x < frame->width(); x += 24) {
            const glm::vec3 w = cam.ScreenToWorldPoint({x + 0.5f, y + 0.5f});
            const float d = DistanceToTrack(w);
            const Color a = frame->GetPixel(x, y), b = background->GetPixel(x, y);
            const int diff =
                std::abs(a.R8() - b.R8()) + std::abs(a.G8() - b.G8()) + std::abs(a.B8() - b.B8());
            // Points between 0.2 and 0.8 from the track are left out of both counts, as what is
            // drawn along its edge may or may not reach them. The limit of 3 is a sum over three
            // channels, such as one 8-bit step in each.
            if (d > 0.8f) {
                ++checked;
                ASSERT_LE(diff, 3) << "something drawn at " << x << "," << y << ", " << d
                                   << " from the track";
            } else if (d < 0.2f) {
                ++onTrack;
            }
        }
    // Most of the screen is open field, and the track runs through plenty of it.
    EXPECT_GT(checked, 1000);
    EXPECT_GT(onTrack, 100);
}

}  // namespace
}  // namespace lumo
