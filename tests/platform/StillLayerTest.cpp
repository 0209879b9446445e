/*
 * Checks that sprites marked static at the back of the scene are drawn once into a kept layer and
 * reused, without the picture differing from one drawn live. Each test builds a small scene,
 * renders frames, reads the count of still redraws and compares pixels with an uncached draw of
 * the same state. The parameterised test alters one thing that the kept layer depends on and
 * expects exactly one more redraw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderFixture.h"
#include "platform/RenderSystem.h"
#include "platform/SpriteRenderer.h"

namespace lumo::test {
namespace {

// The largest difference of one channel between two frames of one size, in 8-bit steps.
int MaxDifference(const Image& a, const Image& b) {
    // 256 is more than two 8-bit values can differ, so frames of different sizes fail each "at
    // most" check and pass the "has changed" check.
    if (a.width() != b.width() || a.height() != b.height()) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i)
        worst = std::max(worst, std::abs(a.pixels()[i] - b.pixels()[i]));
    // The worst channel and not an average, so one wrong pixel in a large frame is enough to show.
    return worst;
}

// A backdrop and a track kept still, a live ball over them.
class StillLayerTest : public RenderTest {
protected:
    // The sorting layers put the backdrop at -100 below the track at -60, and the ball keeps its
    // default layer. The track is half transparent, so what lies under it shows in its colour and
    // a wrong drawing order can be seen.
    void Build() {
        backdrop = AddSprite(Solid(Color{0.6f, 0.1f, 0.1f, 1}, 400, 400), {0, 0, 5}, "backdrop");
        backdrop->sortingLayer = -100;
        backdrop->isStatic = true;
        track = AddSprite(Solid(Color{0.1f, 0.2f, 0.9f, 0.5f}, 120, 60), {0.5f, 0, 0}, "track");
        track->sortingLayer = -60;
        track->isStatic = true;
        ball = AddSprite(Solid(Color{0.9f, 0.9f, 0.2f, 1}, 52, 52), {0.9f, 0, 0}, "ball");
    }
    // The frame as it is drawn with every sprite drawn live, from the same state.
    ImagePtr Uncached() {
        // Turns the cache off for a single draw and on again, so later frames use the kept layer
        // as before. The engine is not stepped, which keeps every position the same for the
        // comparison.
        render->cacheStillLayers = false;
        render->Draw(engine);
        render->cacheStillLayers = true;
        return offscreen->ReadPixels();
    }

    SpriteRenderer *backdrop = nullptr, *track = nullptr, *ball = nullptr;
};

TEST_F(StillLayerTest, TheStillBackIsDrawnOnceWhileWhatLiesBetweenAndAboveKeepsItsPlace) {
    Build();
    // A live sprite between the backdrop and the track, and a still one after it: the track stays
    // over it, so it cannot come from the kept layer.
    SpriteRenderer* between = AddSprite(Solid(Color{0.2f, 0.8f, 0.3f, 1}, 60, 60), {0.3f, 0, 0}, "between");
    // -80 falls between the two static sprites. From here upwards the order depends on a live
    // sprite, so the backdrop is all that can be kept.
    between->sortingLayer = -80;
    SpriteRenderer* over = AddSprite(Solid(Color{1, 1, 1, 1}, 20, 20), {-1.2f, 0, 0}, "over");
    over->sortingLayer = -50;
    over->isStatic = true;
    for (int i = 0; i < 3; ++i) {
        // The ball goes through x = 0.9, 1.0 and 1.1, so there is a live change in each frame that
        // must not cause a redraw of the still part.
        ball->transform().localPosition.x = 0.9f + 0.1f * i;
        Render();
    }
    EXPECT_EQ(render->stillRedraws(), 1u);
    const ImagePtr cached = frame;
    // One step of tolerance allows for rounding when the picture is put together from a kept
    // layer.
    EXPECT_LE(MaxDifference(*cached, *Uncached()), 1);
    // The track's translucent blue lies over the live green, the ball over the track.
    const Color green{0.2f, 0.8f, 0.3f, 1}, blue{0.1f, 0.2f, 0.9f, 1}, yellow{0.9f, 0.9f, 0.2f, 1};
    // Half way from green to blue is (0.15, 0.5, 0.6). Track under green would give plain green
    // here, and a missing green would let the red backdrop through.
    EXPECT_TRUE(Near(At(Project({0.3f, 0, 0})), Color::Lerp(green, blue, 0.5f), 0.03f));
    // 1.1 is where the last of the three frames left the ball.
    EXPECT_TRUE(Near(At(Project({1.1f, 0, 0})), yellow));
    EXPECT_TRUE(Near(At(Project({-1.2f, 0, 0})), Color::White()));
}

// The order matters: ChangeName uses the value as an index into its list of names.
enum class Change { Moved, Hidden, Recoloured, Swapped, Repainted, CameraMoved, Resized };

class StillLayerChangeTest : public StillLayerTest, public ::testing::WithParamInterface<Change> {
protected:
    void Apply(Change c) {
        switch (c) {
            case Change::Moved:
                track->transform().localPosition.y = 0.4f;
                break;
            case Change::Hidden:
                track->gameObject()->SetActive(false);
                break;
            case Change::Recoloured:
                track->color = Color{1, 1, 1, 0.3f};
                break;
            case Change::Swapped:
                backdrop->sprite = Solid(Color{0, 0.5f, 0, 1}, 400, 400);
                break;
            case Change::Repainted: {
                // The sprite and its image remain the same objects and just the pixels change, so
                // comparing pointers would not notice this case. Filling with 255 makes each pixel
                // opaque white.
                auto& px = backdrop->sprite->image->mutablePixels();
                std::fill(px.begin(), px.end(), uint8_t(255));
                break;
            }
            case Change::CameraMoved:
                // No still sprite changes here, but all of them land elsewhere on the screen.
                engine.camera().position.x = 0.3f;
                break;
            case Change::Resized:
                // `offscreen` has to follow the new backend, because Uncached reads its pixels
                // through that pointer.
                offscreen = render->SetBackend(std::make_unique<OffscreenBackend>(720, 1280));
                break;
        }
    }
};

TEST_P(StillLayerChangeTest, IsDrawnAgainOnceAndMatchesTheLiveFrame) {
    Build();
    Render();
    Render();
    // Two frames and one redraw: the layer is already being reused before the change is made, so
    // the count of 2 below is due to the change alone.
    ASSERT_EQ(render->stillRedraws(), 1u);
    const ImagePtr before = frame;
    Apply(GetParam());
    Render();
    EXPECT_EQ(render->stillRedraws(), 2u);
    // Guards the test itself: a change that left the picture as it was would make the comparison
    // with the live frame prove nothing.
    EXPECT_GT(MaxDifference(*before, *frame), 8) << "the change does not show";
    const ImagePtr changed = frame;
    Render();
    EXPECT_EQ(render->stillRedraws(), 2u) << "the changed layer is kept";
    EXPECT_LE(MaxDifference(*changed, *Uncached()), 1);
}

std::string ChangeName(const ::testing::TestParamInfo<Change>& info) {
    static const char* const kNames[] = {"Moved",     "Hidden",      "Recoloured", "Swapped",
                                         "Repainted", "CameraMoved", "Resized"};
    return kNames[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Changes, StillLayerChangeTest,
                         ::testing::Values(Change::Moved, Change::Hidden, Change::Recoloured, Change::Swapped,
                                           Change::Repainted, Change::CameraMoved, Change::Resized),
                         ChangeName);

}  // namespace
}  // namespace lumo::test
