#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/ArtLayers.h"
#include "art/Painter.h"
#include "art/TrackArt.h"
#include "art/TrackView.h"
#include "chain/Sphere.h"
#include "platform/GameObject.h"
#include "platform/ImageFile.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "platform/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

// Points every 0.1 along straight pieces through `corners`, as densely as a smoothed track.
std::vector<glm::vec3> Dense(const std::vector<glm::vec2>& corners) {
    std::vector<glm::vec3> out{glm::vec3(corners.front(), 0.f)};
    for (size_t i = 1; i < corners.size(); ++i) {
        const glm::vec2 a = corners[i - 1], b = corners[i];
        const int steps = int(std::ceil(glm::distance(a, b) / 0.1f));
        for (int k = 1; k <= steps; ++k) out.emplace_back(a + (b - a) * (float(k) / float(steps)), 0.f);
    }
    return out;
}

float DistanceTo(const std::vector<glm::vec3>& track, glm::vec2 p) {
    float d = 1e9f;
    for (size_t i = 1; i < track.size(); ++i)
        d = std::min(d, Painter::SegmentDistance(p, glm::vec2(track[i - 1]), glm::vec2(track[i])));
    return d;
}

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) <= 0.02f && std::abs(a.g - b.g) <= 0.02f && std::abs(a.b - b.b) <= 0.02f;
}

class TrackViewTest : public EngineTest {
protected:
    ImagePtr frame;
    void TearDown() override {
        if (HasFailure() && frame)
            ImageFile::SavePng(*frame, ::testing::TempDir() + "track_view_failure.png");
    }
};

// The groove's tiles lie on one grid of whole tiles and hold the rim round every point; the tiles
// the track never comes near are left out.
TEST_F(TrackViewTest, TheGrooveIsTiledUnderTheBallsWithTheHoleAndTheEntryAtTheEnds) {
    // Down one side of a 7 x 7 box and along the bottom: most of the box is far from the track.
    const std::vector<glm::vec3> points = Dense({{-3.5f, 3.5f}, {-3.5f, -3.5f}, {3.5f, -3.5f}});
    GameObject* view = TrackView::Build(scene(), points);
    ASSERT_NE(view, nullptr);
    Transform* groove = view->transform().Find("Groove");
    ASSERT_TRUE(groove);
    EXPECT_GT(TrackArt::GROOVE_WIDTH, 2 * Sphere::RADIUS) << "the groove is wider than a ball";
    struct Box {
        glm::vec2 lo, hi;
    };
    std::vector<Box> tiles;
    long long pixels = 0;
    for (Transform* t : groove->children()) {
        auto* r = t->gameObject()->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(r && r->sprite && r->sprite->image);
        EXPECT_LT(r->sortingLayer, ArtLayers::Shadow) << "the groove lies under the balls";
        EXPECT_TRUE(r->isStatic);
        const glm::vec2 half = r->sprite->worldSize() * 0.5f;
        tiles.push_back({glm::vec2(t->position()) - half, glm::vec2(t->position()) + half});
        pixels += (long long)r->sprite->image->width() * r->sprite->image->height();
    }
    ASSERT_FALSE(tiles.empty());
    // Tiles start a whole tile apart from the first one's corner, so neighbours meet edge to edge.
    const float step = float(TrackArt::TILE_PIXELS) / TrackArt::PIXELS_PER_UNIT;
    const float left = tiles.front().lo.x, top = tiles.front().hi.y;
    for (const Box& t : tiles) {
        const float across = (t.lo.x - left) / step, down = (top - t.hi.y) / step;
        EXPECT_NEAR(across, std::round(across), 1e-3f);
        EXPECT_NEAR(down, std::round(down), 1e-3f);
    }
    // Every point's rim, each way, falls in a tile.
    auto inTile = [&](glm::vec2 p) {
        return std::any_of(tiles.begin(), tiles.end(), [&](const Box& t) {
            return p.x >= t.lo.x && p.x <= t.hi.x && p.y >= t.lo.y && p.y <= t.hi.y;
        });
    };
    const float rim = TrackArt::RIM_WIDTH / 2 - 0.01f;
    for (const glm::vec3& p : points)
        for (const glm::vec2 off :
             {glm::vec2(0), glm::vec2(rim, 0), glm::vec2(-rim, 0), glm::vec2(0, rim), glm::vec2(0, -rim)})
            EXPECT_TRUE(inTile(glm::vec2(p) + off)) << p.x + off.x << ", " << p.y + off.y;
    // The middle of the box and its far corner are nowhere near the track.
    EXPECT_FALSE(inTile({1.f, 1.f}));
    EXPECT_FALSE(inTile({3.f, 3.f}));
    const float box = (7.f + TrackArt::RIM_WIDTH) * TrackArt::PIXELS_PER_UNIT;
    EXPECT_LT(double(pixels), 0.5 * double(box) * double(box)) << "the tiles keep under half the box";

    Transform* hole = view->transform().Find("Hole");
    Transform* entry = view->transform().Find("Entry");
    ASSERT_TRUE(hole && entry);
    EXPECT_EQ(hole->position(), points.back());
    EXPECT_EQ(entry->position(), points.front());
    EXPECT_EQ(hole->gameObject()->GetComponent<SpriteRenderer>()->sprite, TrackArt::Hole());

    EXPECT_EQ(TrackView::Build(scene(), {{1, 1, 0}}), nullptr);
    EXPECT_EQ(TrackView::Build(scene(), {}), nullptr);
}

// Drawn off-screen, a track with a sharp bend shows one even band round it: every pixel takes the
// colour its distance to the track gives, the same as on a straight stretch, with no darker wedge
// where the two stretches meet and no gap on the outside of the bend. A designer's colour tints
// the rim.
TEST_F(TrackViewTest, ASharpBendShowsTheSameEvenBandAsAStraightStretch) {
    RenderSystem& render = engine.GetOrAddSystem<RenderSystem>();
    auto* off = render.SetBackend(std::make_unique<OffscreenBackend>());
    ASSERT_TRUE(off->ok());
    // A light field, so that every part of the groove stands out from it.
    render.clearColor = Color{0.7f, 0.65f, 0.55f, 1.f};
    const std::vector<glm::vec3> bent = Dense({{-3.5f, 2.f}, {0.f, 2.f}, {-1.5f, -0.6f}});
    const std::vector<glm::vec3> tinted = Dense({{-3.5f, -4.f}, {3.5f, -4.f}});
    ASSERT_NE(TrackView::Build(scene(), bent), nullptr);
    ASSERT_NE(TrackView::Build(scene(), tinted, nullptr, Color::FromRgba8(255, 40, 40)), nullptr);
    Frames(1);
    frame = off->ReadPixels();
    ASSERT_TRUE(frame);
    const Camera& camera = engine.camera();
    auto at = [&](glm::vec2 world) {
        const glm::vec3 s = camera.WorldToScreenPoint(glm::vec3(world, 0.f));
        return frame->GetPixel(int(std::floor(s.x)), int(std::floor(s.y)));
    };

    // On the straight stretch: the middle line, the dark band, the rim and the field beyond.
    const Color line = at({-2.5f, 2.f}), band = at({-2.5f, 2.2f}), field = at({-2.5f, 3.f});
    const Color rim = at({-2.5f, 2.f + TrackArt::RIM_WIDTH / 2 - 0.015f});
    EXPECT_FALSE(Near(line, band));
    EXPECT_FALSE(Near(band, field));
    EXPECT_FALSE(Near(rim, band));
    EXPECT_GT(rim.b, rim.r) << "the usual rim is blue-grey";
    const Color red = at({0.f, -4.f + TrackArt::RIM_WIDTH / 2 - 0.015f});
    EXPECT_GT(red.r, red.b + 0.1f) << "a tinted track's rim takes its colour";

    // Every pixel round the bend against what its distance says it should show.
    int checked = 0, wrong = 0;
    std::string first;
    for (float y = 0.2f; y <= 3.f; y += 0.01f)
        for (float x = -2.2f; x <= 1.f; x += 0.01f) {
            const glm::vec3 s = camera.WorldToScreenPoint({x, y, 0.f});
            const glm::vec3 centre =
                camera.ScreenToWorldPoint({std::floor(s.x) + 0.5f, std::floor(s.y) + 0.5f});
            const float d = DistanceTo(bent, glm::vec2(centre));
            const Color* want = d < 0.03f               ? &line
                                : d > 0.1f && d < 0.3f  ? &band
                                : d > 0.42f && d < 0.8f ? &field
                                                        : nullptr;
            if (!want) continue;
            ++checked;
            const Color got = at(glm::vec2(centre));
            if (Near(got, *want)) continue;
            if (wrong++ == 0)
                first = "at (" + std::to_string(centre.x) + ", " + std::to_string(centre.y) + "), " +
                        std::to_string(d) + " from the track";
        }
    EXPECT_GT(checked, 40000);
    EXPECT_EQ(wrong, 0) << "first " << first;
}

}  // namespace
}  // namespace lumo::test
