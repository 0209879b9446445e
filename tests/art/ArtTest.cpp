/*
 * Checks the drawn pictures by reading their pixels back. The Painter tests compare sampling,
 * coordinates and colour arithmetic with results worked out by hand. The picture tests draw on two
 * lists of named makers: Balls feeds the shape and lighting checks, and Everything extends it for
 * the comparison of each picture with all the others. The remaining tests look at banners, ball
 * colours, covers and the background, with thresholds that leave room for changes of style.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/BackdropArt.h"
#include "art/BallArt.h"
#include "art/CoinArt.h"
#include "art/ComplimentArt.h"
#include "art/CoverArt.h"
#include "art/EffectArt.h"
#include "art/Painter.h"
#include "art/ShieldArt.h"
#include "art/TrackArt.h"

namespace lumo {
namespace {

// ---- Painter ----

TEST(PainterTest, SupersamplingAveragesCoverageNotColour) {
    // A white half-plane ending exactly at the middle pixel's centre: 4x4 samples put half of that
    // pixel inside. Averaging premultiplied keeps it white at half alpha (not grey).
    ImagePtr img = Painter::Draw(
        5, 1, [](glm::vec2 p, float) { return p.x < 0 ? Color::White() : Color::Clear(); }, 4);
    // The short side spans 2 units, so five pixels cover x -5 to 5 and pixel 2 covers -1 to 1. The
    // edge at 0 leaves 8 of its 16 samples white, which gives alpha 0.5.
    const float expected[5] = {1, 1, 0.5f, 0, 0};
    for (int x = 0; x < 5; ++x) EXPECT_NEAR(img->GetPixel(x, 0).a, expected[x], 0.01f) << "pixel " << x;
    EXPECT_EQ(img->GetPixel(2, 0).R8(), 255);
    EXPECT_EQ(img->GetPixel(2, 0).B8(), 255);
}

TEST(PainterTest, PictureCoordinatesHaveYUpAndTheShortSideSpanningOne) {
    // Red above the centre line, blue below; a 4 x 2 picture spans x -2..2, y -1..1.
    ImagePtr img = Painter::Draw(
        4, 2,
        [](glm::vec2 p, float px) {
            // px is the size of one pixel in picture units: the height of 2 units over 2 rows
            // gives 1.
            EXPECT_FLOAT_EQ(px, 1.f);
            EXPECT_LE(std::abs(p.x), 2.f);
            EXPECT_LE(std::abs(p.y), 1.f);
            return p.y > 0 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
        },
        1);
    // Image rows count downwards while p.y grows upwards, so row 0 holds the positive y.
    EXPECT_EQ(img->GetPixel(0, 0).R8(), 255);  // top row
    EXPECT_EQ(img->GetPixel(3, 1).B8(), 255);  // bottom row
}

TEST(PainterTest, OverAndHsvGiveTheStandardResults) {
    struct Case {
        Color top, bottom, want;
    };
    // The last row is the one where both alphas matter: the result's alpha is 0.5 + 0.5 * 0.5 =
    // 0.75, red is 0.5 / 0.75 = 2/3 and blue is 0.25 / 0.75 = 1/3.
    const Case cases[] = {
        {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}},           // opaque top hides the bottom
        {{1, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 1, 1}},           // clear top shows it
        {{1, 0, 0, 0.5f}, {0, 0, 1, 1}, {0.5f, 0, 0.5f, 1}},  // half over opaque
        {{1, 1, 1, 0.5f}, {0, 0, 0, 0}, {1, 1, 1, 0.5f}},     // over nothing keeps the colour
        {{1, 0, 0, 0.5f}, {0, 0, 1, 0.5f}, {2.f / 3, 0, 1.f / 3, 0.75f}},
    };
    for (const Case& c : cases) {
        Color got = Painter::Over(c.top, c.bottom);
        EXPECT_NEAR(got.r, c.want.r, 1e-4f);
        EXPECT_NEAR(got.g, c.want.g, 1e-4f);
        EXPECT_NEAR(got.b, c.want.b, 1e-4f);
        EXPECT_NEAR(got.a, c.want.a, 1e-4f);
    }
    struct Hue {
        float h;
        Color want;
    };
    // Hue is measured in whole turns and wraps both ways: 1 is red again like 0, and -1/3 is the
    // same blue as 2/3.
    const Hue hues[] = {{0.f, {1, 0, 0, 1}},     {1.f / 3, {0, 1, 0, 1}}, {2.f / 3, {0, 0, 1, 1}},
                        {1.f / 6, {1, 1, 0, 1}}, {1.f, {1, 0, 0, 1}},     {-1.f / 3, {0, 0, 1, 1}}};
    for (const Hue& h : hues) {
        Color got = Painter::Hsv(h.h, 1, 1);
        EXPECT_NEAR(got.r, h.want.r, 1e-4f) << h.h;
        EXPECT_NEAR(got.g, h.want.g, 1e-4f) << h.h;
        EXPECT_NEAR(got.b, h.want.b, 1e-4f) << h.h;
    }
}

// ---- pictures ----

struct Picture {
    std::string name;
    // A function and not a finished sprite, so that a test can ask for the same picture twice and
    // compare the pointers.
    std::function<SpritePtr()> make;
};

// The names are more than labels: the ball test matches "trace", "bomb", "hidden", "target",
// "breaker" and the prefix "changer" to decide which checks a picture skips. Renaming one here
// changes what is tested.
std::vector<Picture> Balls() {
    std::vector<Picture> out;
    for (int i = 0; i < BallArt::COLORS; ++i)
        out.push_back({"normal" + std::to_string(i), [i] { return BallArt::Normal(i); }});
    for (int i = 0; i < BallArt::COLORS; ++i)
        out.push_back({"changer" + std::to_string(i), [i] { return BallArt::ColorChanger(i); }});
    out.push_back({"wild", BallArt::Wild});
    out.push_back({"bomb", BallArt::Bomb});
    out.push_back({"hidden", BallArt::Hidden});
    out.push_back({"black", BallArt::Black});
    out.push_back({"target", BallArt::Target});
    out.push_back({"breaker", BallArt::Breaker});
    out.push_back({"trace", BallArt::Trace});
    return out;
}

// A picture missing from this list is not compared with the others, so a new one has to be added
// here. Each entry must be a different picture, since the test compares all pairs.
std::vector<Picture> Everything() {
    std::vector<Picture> out = Balls();
    out.push_back({"pusher", BallArt::PusherBody});
    out.push_back({"wheel", BallArt::PusherWheel});
    // Layers start at 1: Ice(0) returns the same sprite as Ice(1), and listing both would fail the
    // comparison.
    for (int i = 1; i <= CoverArt::LAYERS; ++i) {
        out.push_back({"ice" + std::to_string(i), [i] { return CoverArt::Ice(i); }});
        out.push_back({"protect" + std::to_string(i), [i] { return CoverArt::Protect(i); }});
    }
    out.push_back({"shadow", EffectArt::Shadow});
    // Starts at -1, so the explosion without a palette colour must also differ from the coloured
    // ones.
    for (int i = -1; i < BallArt::COLORS; ++i)
        out.push_back({"explosion" + std::to_string(i), [i] { return EffectArt::Explosion(i); }});
    out.push_back({"iceShards", EffectArt::IceShards});
    out.push_back({"metalShards", EffectArt::MetalShards});
    for (int i = 0; i <= 4; ++i)  // rain .. backward roll
        out.push_back({"booster" + std::to_string(i), [i] { return EffectArt::BoosterMarker(i); }});
    out.push_back({"reveal", EffectArt::Reveal});
    out.push_back({"colorBurst", EffectArt::ColorBurst});
    out.push_back({"bombBlast", EffectArt::BombBlast});
    out.push_back({"longRun", EffectArt::LongRunBurst});
    out.push_back({"coat", EffectArt::CoatSplash});
    for (int i = 0; i < BallArt::COLORS; ++i) {
        out.push_back({"shield" + std::to_string(i), [i] { return ShieldArt::Intact(i); }});
        out.push_back({"brokenShield" + std::to_string(i), [i] { return ShieldArt::Broken(i); }});
    }
    out.push_back({"colorChange", EffectArt::ColorChangeMarker});
    out.push_back({"smoke", EffectArt::Smoke});
    out.push_back({"hole", TrackArt::Hole});
    out.push_back({"entry", TrackArt::Entry});
    out.push_back({"spark", ComplimentArt::Spark});
    out.push_back({"scoreBadge", ComplimentArt::ScoreBadge});
    out.push_back({"coin", CoinArt::Coin});
    out.push_back({"coinBadge", CoinArt::CounterBadge});
    // One banner stands for its kind here. The ribbon colours of the whole set are compared in the
    // banner test.
    out.push_back({"banner", [] { return ComplimentArt::Banner(0, "Great!"); }});
    return out;
}

// How plainly two pictures differ: the largest mean colour-and-alpha difference over 12 x 12 pixel
// blocks of their centred overlap (two markers that share a halo still differ in their badge).
float Difference(const Image& a, const Image& b) {
    // Only the area both pictures have is compared. If it is under 12 pixels in either direction
    // no block fits and the result is 0, which counts as alike.
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    const int ax = (a.width() - w) / 2, ay = (a.height() - h) / 2, bx = (b.width() - w) / 2,
              by = (b.height() - h) / 2;
    constexpr int kBlock = 12;
    float most = 0;
    // Blocks advance by half their size, so a small mark cut by the edge of one block lies more
    // fully inside a neighbouring one.
    for (int y0 = 0; y0 + kBlock <= h; y0 += kBlock / 2)
        for (int x0 = 0; x0 + kBlock <= w; x0 += kBlock / 2) {
            float sum = 0;
            for (int y = y0; y < y0 + kBlock; ++y)
                for (int x = x0; x < x0 + kBlock; ++x) {
                    Color p = a.GetPixel(ax + x, ay + y), q = b.GetPixel(bx + x, by + y);
                    // Colours are weighted by alpha, so the colour stored in a fully clear pixel
                    // counts for nothing. A pixel adds at most 4, which is opaque white against
                    // clear.
                    sum += std::abs(p.r * p.a - q.r * q.a) + std::abs(p.g * p.a - q.g * q.a) +
                           std::abs(p.b * p.a - q.b * q.a) + std::abs(p.a - q.a);
                }
            // The largest block and not the mean over the picture: a small badge would vanish in
            // an average over two otherwise equal images.
            most = std::max(most, sum / float(kBlock * kBlock));
        }
    return most;
}

TEST(ArtTest, EveryPictureIsDrawnOnceAndEveryOneIsDistinct) {
    const std::vector<Picture> all = Everything();
    std::vector<SpritePtr> sprites;
    for (const Picture& p : all) {
        SpritePtr s = p.make();
        // ASSERT and not EXPECT, because the following lines dereference the sprite and its image.
        ASSERT_TRUE(s && s->image) << p.name;
        // Equal pointers show that the second call returned the sprite already made.
        EXPECT_EQ(s, p.make()) << p.name << " is drawn again on every call";
        EXPECT_GT(s->image->width(), 0) << p.name;
        sprites.push_back(s);
    }
    // Each pair is compared once. On the 0 to 4 scale of Difference, 0.25 needs little: 10 of a
    // block's 144 pixels going from clear to opaque white give 40 / 144 = 0.28, which passes,
    // while 9 give exactly 0.25, which does not.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_GT(Difference(*sprites[i]->image, *sprites[j]->image), 0.25f)
                << all[i].name << " and " << all[j].name << " look alike";
}

// A banner carries its words: the same ribbon with other words differs where the words are and
// nowhere near its ends.
TEST(ArtTest, ABannerCarriesItsWordsOnARibbonOfItsOwnColour) {
    const Image& english = *ComplimentArt::Banner(2, "Good job!")->image;
    const Image& french = *ComplimentArt::Banner(2, "Bien joué !")->image;
    ASSERT_EQ(english.width(), ComplimentArt::WIDTH);
    ASSERT_EQ(english.height(), ComplimentArt::HEIGHT);
    // Counts the pixels in columns x0 up to but not including x1 whose four channel differences
    // add up to more than 0.1, so faint rounding noise is not counted.
    auto differ = [&](int x0, int x1) {
        int n = 0;
        for (int y = 0; y < english.height(); ++y)
            for (int x = x0; x < x1; ++x) {
                const Color a = english.GetPixel(x, y), b = french.GetPixel(x, y);
                n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) >
                     0.1f;
            }
        return n;
    };
    const int w = english.width(), text = ComplimentArt::TEXT_WIDTH;
    // The words must change more than a twentieth of the pixels in the centred text area.
    EXPECT_GT(differ((w - text) / 2, (w + text) / 2), english.height() * text / 20);
    // The 20 pixels next to the text area are left unchecked on both sides. Beyond them the two
    // ribbons may not differ in a single pixel.
    EXPECT_EQ(differ(0, (w - text) / 2 - 20), 0);
    EXPECT_EQ(differ((w + text) / 2 + 20, w), 0);

    // Each compliment has a ribbon of its own colour (sampled on the body beside the words).
    std::vector<Color> body;
    // An eighth of the width from the left at mid-height has to stay clear of the words, or the
    // sample would read lettering instead of ribbon.
    for (int i = 0; i < ComplimentArt::BANNERS; ++i)
        body.push_back(ComplimentArt::Banner(i, "Great!")->image->GetPixel(w / 8, english.height() / 2));
    for (size_t i = 0; i < body.size(); ++i) {
        // The sample must be opaque, since the comparison below uses the plain channels without
        // weighting them by alpha.
        EXPECT_FLOAT_EQ(body[i].a, 1.f) << i;
        for (size_t j = i + 1; j < body.size(); ++j)
            EXPECT_GT(std::abs(body[i].r - body[j].r) + std::abs(body[i].g - body[j].g) +
                          std::abs(body[i].b - body[j].b),
                      0.15f)
                << i << " and " << j;
    }
}

TEST(ArtTest, BallPicturesAreRoundAntiAliasedAndLitFromTheTopLeft) {
    for (const Picture& p : Balls()) {
        SCOPED_TRACE(p.name);
        SpritePtr s = p.make();
        const Image& img = *s->image;
        // Scale and pivot are fixed together with the radius in pixels: they decide how large the
        // ball is in the world and that it turns about its centre.
        EXPECT_FLOAT_EQ(s->pixelsPerUnit, BallArt::PIXELS_PER_UNIT);
        EXPECT_EQ(s->pivot, glm::vec2(0.5f));
        const float cx = img.width() / 2.f, cy = img.height() / 2.f;
        const float r = float(BallArt::RADIUS_PX);
        // The ball is a ball radius across in world units: opaque inside, gone just outside, with
        // partly covered pixels at the edge.
        int partial = 0, samples = 0;
        float brightTopLeft = 0, brightBottomRight = 0;
        // 64 directions, one every 5.625 degrees, are each sampled at three distances: 4 pixels
        // inside the rim, on it, and 2 pixels outside.
        for (int i = 0; i < 64; ++i) {
            const float a = float(i) / 64.f * 6.2831853f;
            const glm::vec2 d(std::cos(a), std::sin(a));
            const Color in = img.GetPixel(int(cx + d.x * (r - 4)), int(cy + d.y * (r - 4)));
            EXPECT_GT(in.a, 0.3f) << "inside the rim at angle " << i;
            // The trace and bomb pictures are exempt from the clear-outside check here and from
            // the soft-edge count below. They still have to pass the check inside the rim.
            if (p.name != "trace" && p.name != "bomb") {
                const Color out = img.GetPixel(int(cx + d.x * (r + 2)), int(cy + d.y * (r + 2)));
                EXPECT_LT(out.a, 0.05f) << "outside the rim at angle " << i;
            }
            const Color edge = img.GetPixel(int(cx + d.x * r), int(cy + d.y * r));
            // An edge pixel counts as partly covered when its alpha is neither nearly 0 nor nearly
            // 1.
            partial += edge.a > 0.02f && edge.a < 0.98f;
            ++samples;
        }
        // More than 16 of the 64 edge samples must be partly covered. Not all can be asked for,
        // since many rounded positions land on a pixel wholly inside or outside.
        if (p.name != "trace" && p.name != "bomb") EXPECT_GT(partial, samples / 4) << "hard, jagged edge";
        // Brightness halfway out towards the light against the opposite side.
        for (int k = -3; k <= 3; ++k) {
            // Rows grow downwards, so subtracting from cy goes up. Each point lies about 0.46
            // radii from the centre, and k shifts it along a diagonal, so seven pixels are summed
            // and one odd pixel does not decide the result.
            const Color tl = img.GetPixel(int(cx - 0.3f * r) + k, int(cy - 0.35f * r) + k);
            const Color br = img.GetPixel(int(cx + 0.3f * r) + k, int(cy + 0.35f * r) + k);
            // Weighted by alpha, so a see-through pixel adds only as much light as it shows.
            brightTopLeft += (tl.r + tl.g + tl.b) * tl.a;
            brightBottomRight += (br.r + br.g + br.b) * br.a;
        }
        // (Pictures with a glyph or rings across those points are left out.)
        if (p.name != "hidden" && p.name != "target" && p.name.rfind("changer", 0) != 0 &&
            p.name != "breaker")
            EXPECT_GT(brightTopLeft, brightBottomRight * 1.15f);
    }
}

TEST(ArtTest, NormalBallsShowTheirOwnPaletteColour) {
    for (int i = 0; i < BallArt::COLORS; ++i) {
        const Image& img = *BallArt::Normal(i)->image;
        // The centre pixel stands for the whole ball, so a highlight or mark drawn across the
        // centre would shift the colour measured here.
        const Color c = img.GetPixel(img.width() / 2, img.height() / 2);
        int nearest = -1;
        float best = 1e9f;
        for (int j = 0; j < BallArt::COLORS; ++j) {
            const Color p = BallArt::Palette(j);
            const float d = std::hypot(c.r - p.r, c.g - p.g, c.b - p.b);
            // The huge starting value makes the first palette entry win at once, so nearest is a
            // real index after the loop. On a tie the earlier entry stays.
            if (d < best) best = d, nearest = j;
        }
        // The two checks catch different errors: this one a ball drawn in another ball's colour,
        // the next one a colour that is still nearest to its own entry but has drifted too far
        // from it.
        EXPECT_EQ(nearest, i);
        EXPECT_LT(best, 0.15f) << "colour " << i;
    }
}

TEST(ArtTest, CoversLetTheBallShowThroughAndThickenWithLayers) {
    // Ice is see-through at the centre so the ball's colour stays readable, and grows more opaque
    // with each layer; the cage keeps the ring clear of the ball's middle until its last layers.
    float prev = 0;
    // Layers must run upwards, because each average is compared with the one before. prev starts
    // at 0, which the first layer exceeds in any case.
    for (int layers = 1; layers <= CoverArt::LAYERS; ++layers) {
        const Image& ice = *CoverArt::Ice(layers)->image;
        float alpha = 0;
        int n = 0;
        // Averages the middle half of the picture in each direction, a quarter of its area, so the
        // clear corners do not pull the value down.
        for (int y = ice.height() / 4; y < ice.height() * 3 / 4; ++y)
            for (int x = ice.width() / 4; x < ice.width() * 3 / 4; ++x) alpha += ice.GetPixel(x, y).a, ++n;
        alpha /= float(n);
        EXPECT_GT(alpha, 0.15f) << layers;
        EXPECT_LT(alpha, 0.8f) << layers;
        EXPECT_GT(alpha, prev) << layers;
        prev = alpha;
        const Image& cage = *CoverArt::Protect(layers)->image;
        // Samples 4 pixels above the top of the ball, on the picture's vertical centre line, where
        // the cage's ring must be almost opaque whatever the layer count.
        EXPECT_GT(cage.GetPixel(cage.width() / 2, cage.height() / 2 - BallArt::RADIUS_PX - 4).a, 0.9f)
            << "ring above the ball, layers " << layers;
    }
    // Layer counts out of range are clamped: 0 gives the sprite of layer 1, and 99 gives that of
    // the last layer.
    EXPECT_EQ(CoverArt::Ice(0), CoverArt::Ice(1));
    EXPECT_EQ(CoverArt::Ice(99), CoverArt::Ice(CoverArt::LAYERS));
    EXPECT_EQ(CoverArt::IceLayers().size(), size_t(CoverArt::LAYERS));
    // The list counts from 0 and the layers from 1, so index 1 holds layer 2.
    EXPECT_EQ(CoverArt::ProtectLayers()[1], CoverArt::Protect(2));
}

TEST(ArtTest, BackgroundCoversTheDesignScreenAndStaysDark) {
    SpritePtr bg = BackdropArt::Background();
    // Compares sizes in world units, so the picture's resolution may change as long as its scale
    // changes with it.
    EXPECT_NEAR(bg->worldSize().x, BackdropArt::WIDTH, 0.05f);
    EXPECT_NEAR(bg->worldSize().y, BackdropArt::HEIGHT, 0.05f);
    const Image& img = *bg->image;
    // Samples every 37th row and every 29th column, a sparse grid over the whole picture, so a
    // small bright spot between the points goes unnoticed.
    for (int y = 0; y < img.height(); y += 37)
        for (int x = 0; x < img.width(); x += 29) {
            // The weights add up to 1, so white scores 1 and the limit is about a third of that:
            // pure blue at 0.11 would pass, pure green at 0.59 would not. ASSERT ends the test at
            // the first bad pixel instead of reporting each one.
            const Color c = img.GetPixel(x, y);
            ASSERT_EQ(c.A8(), 255);
            // Dark enough for every ball colour to stand out against it.
            ASSERT_LT(0.3f * c.r + 0.59f * c.g + 0.11f * c.b, 0.33f) << x << "," << y;
        }
}

}  // namespace
}  // namespace lumo
