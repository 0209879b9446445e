/*
 * Paints the booster button pictures in code, pixel by pixel, and keeps each finished sprite in a
 * map local to the function that made it. On a first request the function takes an empty slot for
 * its parameters, hands a shader to the painting helper and stores the result; later requests
 * return the stored sprite. The shaders stack shapes from back to front, each given as a signed
 * distance (negative inside) that is turned into smooth coverage. Entries are never evicted, so
 * every distinct size asked for stays in memory.
 */
#include "art/BoosterArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "art/BallArt.h"
#include "art/Painter.h"

namespace lumo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A picture of w x h pixels from a shader in pixel units (origin in the middle, y up).
SpritePtr Paint(int w, int h, const std::function<Color(glm::vec2 p, float px)>& shader) {
    // The painter's coordinates span -1..1 along the shorter side, so multiplying by half that
    // side gives pixels: in a 96 pixel square, 0.5 becomes 24. One pixel is then one unit, hence
    // the fixed 1 passed as px.
    const float half = 0.5f * float(std::min(w, h));
    ImagePtr img = Painter::Draw(
        w, h, [&](glm::vec2 p, float) { return shader(p * half, 1.f); }, 1);
    return Painter::MakeSprite(img, 100.f);
}

// Indexing creates an empty entry for a new key, which the caller detects and fills through the
// reference. References into a std::map survive later insertions. Key parts a caller doesn't need
// are passed as 0.
SpritePtr& Slot(std::map<std::tuple<int, int, int>, SpritePtr>& cache, int a, int b, int c) {
    return cache[{a, b, c}];
}

// Visible height of the button's edge in pixels. At diameter 120 it is 9 raised and 3 pressed; the
// minimums of 4 and 2 take over below about 53 and 80 pixels, so small buttons still show a lip.
float LipOf(float d, bool pressed) {
    return pressed ? std::max(2.f, d * 0.025f) : std::max(4.f, d * 0.075f);
}

// A rounded body of radius r at c with a light top and a darker rim.
Color Disc(glm::vec2 p, glm::vec2 c, float r, Color light, Color base, Color rim) {
    const float d = glm::length(p - c) - r;
    const float in = Painter::Inside(d, 1.f);
    if (in <= 0) return Color::Clear();
    // Runs from 0 at the bottom of the disc to 1 at the top. The power below holds the middle
    // nearer the base colour: 0.5 gives about 0.41.
    const float t = std::clamp((p.y - c.y) / r * 0.5f + 0.5f, 0.f, 1.f);
    Color f = Painter::Mix(base, light, std::pow(t, 1.3f));
    // The rim colour fades in over the outer tenth of the radius, from 45 to 50 for a radius of
    // 50.
    f = Painter::Mix(f, rim, Painter::SmoothStep(-r * 0.10f, 0.f, d));
    f.a = in;
    return f;
}

// One falling bomb of the rain at `at`, radius r, with streaks behind it (towards the upper right).
Color FallingBomb(glm::vec2 q, float px, glm::vec2 at, float r, Color c) {
    // The fall is down and slightly left, so subtracting this direction places the streaks behind
    // the bomb. Positions and sizes are in icon units, where the picture spans -1..1.
    const glm::vec2 dir = glm::normalize(glm::vec2(-0.25f, -0.97f));
    const glm::vec2 side(-dir.y, dir.x);
    for (int i = -1; i <= 1; i += 2) {
        const glm::vec2 a0 = at - dir * (r * 1.05f) + side * (r * 0.55f * float(i));
        const glm::vec2 b0 = a0 - dir * (r * (1.5f - 0.4f * float(std::abs(i))));
        const float d = Painter::SegmentDistance(q, a0, b0) - r * 0.16f;
        // Position along the streak, 0 beside the bomb and 1 at the far end; opacity falls with it
        // so the streak tapers out.
        const float along = std::clamp(glm::dot(q - a0, b0 - a0) / glm::dot(b0 - a0, b0 - a0), 0.f, 1.f);
        c = Painter::Over(Color{0.80f, 0.95f, 1.f, 0.95f * (1 - along) * Painter::Inside(d, px)}, c);
    }
    const glm::vec2 v = q - at;
    // A light rim keeps the dark bomb readable on the button's dark well.
    c = Painter::Over(Color{1.f, 0.93f, 0.75f, Painter::Inside(glm::length(v) - r * 1.14f, px)}, c);
    Color body = Painter::Mix(Color{0.12f, 0.12f, 0.16f, 1}, Color{0.50f, 0.52f, 0.60f, 1},
                              Painter::SmoothStep(0.4f * r, -0.9f * r, glm::dot(v, glm::vec2(0.6f, -0.8f))));
    // The band only changes the colour. Coverage is set after it, so the band is cut off at the
    // bomb's outline.
    if (std::abs(v.y + 0.05f * v.x) < r * 0.22f)
        body = Painter::Mix(body, Color{0.92f, 0.16f, 0.12f, 1}, 0.9f);
    body.a = Painter::Inside(glm::length(v) - r, px);
    c = Painter::Over(body, c);
    // Scaling y by 1.5 flattens the highlight to 0.3r by 0.2r. Its centre lies about 0.52r from
    // the bomb's, so it stays within the body and needs no clipping.
    const float shine = std::max(
        0.f, 1.f - glm::length((v - glm::vec2(-0.35f, 0.38f) * r) * glm::vec2(1.f, 1.5f)) / (0.3f * r));
    c = Painter::Over(Color{1.f, 1.f, 1.f, 0.85f * shine}, c);
    // The lit fuse on top.
    const glm::vec2 cap = at + glm::vec2(0.55f, 0.66f) * r;
    c = Painter::Over(
        Color{0.60f, 0.45f, 0.28f,
              Painter::Inside(Painter::SegmentDistance(q, cap, cap + glm::vec2(0.3f, 0.28f) * r) - r * 0.09f,
                              px)},
        c);
    const glm::vec2 spark = cap + glm::vec2(0.42f, 0.40f) * r;
    const float sr = glm::length(q - spark);
    const float ang = std::atan2((q - spark).y, (q - spark).x);
    // The cosine peaks in four directions, stretching the spark's radius from 0.16r between the
    // points to 0.32r at their tips.
    const float star = sr - r * (0.16f + 0.16f * std::pow(std::abs(std::cos(2.f * ang)), 6.f));
    c = Painter::Over(Color{1.f, 0.82f, 0.25f, Painter::Inside(star, px)}, c);
    return Painter::Over(Color{1.f, 1.f, 0.85f, Painter::Inside(sr - r * 0.08f, px)}, c);
}

// The rain: a cloud letting two bombs fall.
Color RainIcon(glm::vec2 q, float px) {
    // Shrinking x by 0.62 makes a wide ellipse, about 0.48 by 0.30. Taking the minimum with the
    // three circles below joins them all into one outline, so no inner edges show.
    float cloud = glm::length((q - glm::vec2(0.f, 0.50f)) * glm::vec2(0.62f, 1.f)) - 0.30f;
    cloud = std::min(cloud, glm::length(q - glm::vec2(-0.34f, 0.46f)) - 0.26f);
    cloud = std::min(cloud, glm::length(q - glm::vec2(0.36f, 0.44f)) - 0.24f);
    cloud = std::min(cloud, glm::length(q - glm::vec2(0.05f, 0.68f)) - 0.26f);
    Color c{0.10f, 0.05f, 0.25f, 0.4f * Painter::Inside(cloud + 0.02f, px * 5)};
    Color white =
        Painter::Mix(Color{0.70f, 0.84f, 1.f, 1}, Color::White(), std::clamp((q.y - 0.3f) * 2.f, 0.f, 1.f));
    white.a = Painter::Inside(cloud, px);
    c = Painter::Over(white, c);
    // The smaller bomb goes first so that the larger one, with its streaks, lies on top where they
    // meet; both are painted over the cloud.
    c = FallingBomb(q, px, {0.36f, -0.12f}, 0.19f, c);
    return FallingBomb(q, px, {-0.24f, -0.44f}, 0.27f, c);
}

// The roll back: two arrow heads pointing back along a curved track.
Color BackwardIcon(glm::vec2 q, float px) {
    Color c = Color::Clear();
    auto chevron = [&](glm::vec2 at) {
        const glm::vec2 v = q - at;
        const float d = std::min(Painter::SegmentDistance(v, {-0.22f, 0.f}, {0.12f, 0.34f}),
                                 Painter::SegmentDistance(v, {-0.22f, 0.f}, {0.12f, -0.34f}));
        return d - 0.10f;
    };
    // Both heads are merged before shading, so the shadow and the dark edge follow one combined
    // outline.
    const float shape = std::min(chevron({-0.18f, 0.f}), chevron({0.22f, 0.f}));
    c = Painter::Over(Color{0.08f, 0.02f, 0.18f, 0.4f * Painter::Inside(shape + 0.0f, px * 5)}, c);
    const float t = std::clamp(q.y * 0.5f + 0.5f, 0.f, 1.f);
    Color f = Painter::Mix(Color{0.20f, 0.78f, 1.f, 1}, Color{0.75f, 0.96f, 1.f, 1}, t);
    f = Painter::Mix(f, Color{0.05f, 0.35f, 0.65f, 1}, Painter::SmoothStep(-0.04f, 0.f, shape));
    f.a = Painter::Inside(shape, px);
    return Painter::Over(f, c);
}

}  // namespace

// How many picture pixels the face drops when pressed, from the same lip heights that Face uses: 9
// - 3 = 6 at diameter 120. Anything laid over the face needs this shift to stay aligned.
float BoosterArt::FaceSink(int diameter) {
    return LipOf(float(diameter), false) - LipOf(float(diameter), true);
}

SpritePtr BoosterArt::Face(int diameter, bool pressed) {
    static std::map<std::tuple<int, int, int>, SpritePtr> cache;
    SpritePtr& s = Slot(cache, diameter, pressed, 0);
    if (s) return s;
    const float d = float(diameter);
    const float lip = LipOf(d, false), now = LipOf(d, pressed);
    // The raised lip sets the radius in both states, so pressing moves the face without resizing
    // it. At diameter 120 this is 60 - 3 - 4.5 = 52.5.
    const float r = d * 0.5f - 3.f - lip * 0.5f;
    // At diameter 120 the face centre goes from 4.5 raised to -1.5 pressed, while the base stays
    // at -4.5.
    const glm::vec2 face(0.f, lip * 0.5f - (lip - now));
    const glm::vec2 base(0.f, -lip * 0.5f);
    s = Paint(diameter, diameter, [=](glm::vec2 p, float) {
        Color c = Color{0.02f, 0.01f, 0.08f,
                        0.4f * Painter::Inside(glm::length(p - base - glm::vec2(0, -2.f)) - r, 3.f)};
        // The gold rim's lip, then the face: a deep violet well inside a gold ring.
        c = Painter::Over(
            Disc(p, base, r, {0.62f, 0.34f, 0.06f, 1}, {0.50f, 0.25f, 0.04f, 1}, {0.35f, 0.15f, 0.02f, 1}),
            c);
        c = Painter::Over(
            Disc(p, face, r, {1.f, 0.90f, 0.48f, 1}, {0.92f, 0.58f, 0.14f, 1}, {0.60f, 0.30f, 0.05f, 1}), c);
        const float well = r * 0.84f;
        Color in =
            Disc(p, face, well, {0.42f, 0.30f, 0.78f, 1}, {0.16f, 0.10f, 0.38f, 1}, {0.08f, 0.04f, 0.20f, 1});
        if (pressed) in = Color{in.r * 0.85f, in.g * 0.85f, in.b * 0.85f, in.a};
        c = Painter::Over(in, c);
        // A gloss over the upper half of the well.
        const glm::vec2 g = (p - face - glm::vec2(0.f, well * 0.45f)) / glm::vec2(well * 0.78f, well * 0.42f);
        // Distances here are in units of the gloss ellipse, so the 0.15 softness is a share of its
        // size, not pixels.
        c = Painter::Over(
            Color{1.f, 1.f, 1.f, (pressed ? 0.08f : 0.16f) * Painter::Inside(glm::length(g) - 1.f, 0.15f)},
            c);
        return c;
    });
    return s;
}

// Boosters 1, 2, 3 and 5 reuse the shared ball sprites and ignore the size. Booster 0 gets the
// rain, and any other number, including unknown ones, gets the roll back arrows.
SpritePtr BoosterArt::Icon(int booster, int size) {
    switch (booster) {
        case 1:
            return BallArt::Bomb();
        case 2:
            return BallArt::Wild();
        case 3:
            return BallArt::ColorChanger(0);
        case 5:
            return BallArt::Breaker();
        default:
            break;
    }
    static std::map<std::tuple<int, int, int>, SpritePtr> cache;
    SpritePtr& s = Slot(cache, booster, size, 0);
    if (s) return s;
    // Size of one pixel in icon units. Multiplying by it turns pixel positions back into -1..1: at
    // size 100 it is 0.02, so 50 becomes 1. The maximum avoids dividing by zero.
    const float px = 2.f / float(std::max(size, 1));
    const bool rain = booster == 0;
    s = Paint(size, size, [=](glm::vec2 p, float) {
        const glm::vec2 q = p * px;
        return rain ? RainIcon(q, px) : BackwardIcon(q, px);
    });
    return s;
}

SpritePtr BoosterArt::CountBadge(int size) {
    static std::map<std::tuple<int, int, int>, SpritePtr> cache;
    SpritePtr& s = Slot(cache, size, 0, 0);
    if (!s) {
        const float r = float(size) * 0.5f - 2.f;
        s = Paint(size, size, [=](glm::vec2 p, float) {
            Color c = Disc(p, {0.f, 0.f}, r, {1.f, 0.98f, 0.92f, 1}, {0.92f, 0.88f, 0.80f, 1},
                           {0.55f, 0.30f, 0.08f, 1});
            // A stroke 4 pixels wide centred 2.5 inside the edge; at size 40 it covers radii 13.5
            // to 17.5. Multiplying by the disc's alpha keeps it from spilling outside.
            const float ring = std::abs(glm::length(p) - (r - 2.5f)) - 2.f;
            return Painter::Over(Color{0.85f, 0.50f, 0.10f, Painter::Inside(ring, 1.f) * c.a}, c);
        });
    }
    return s;
}

SpritePtr BoosterArt::PlusBadge(int size) {
    static std::map<std::tuple<int, int, int>, SpritePtr> cache;
    SpritePtr& s = Slot(cache, size, 0, 0);
    if (!s) {
        const float r = float(size) * 0.5f - 2.f;
        s = Paint(size, size, [=](glm::vec2 p, float) {
            Color c = Disc(p, {0.f, 0.f}, r, {0.66f, 0.95f, 0.38f, 1}, {0.26f, 0.72f, 0.16f, 1},
                           {0.10f, 0.40f, 0.06f, 1});
            const float arm = r * 0.55f, w = std::max(2.f, r * 0.17f);
            // Each maximum is one bar of the plus and the minimum joins them. At size 40 the arms
            // reach 9.9 pixels with a half thickness of about 3.
            const float plus = std::min(std::max(std::abs(p.x) - arm, std::abs(p.y) - w),
                                        std::max(std::abs(p.x) - w, std::abs(p.y) - arm));
            return Painter::Over(Color{1.f, 1.f, 1.f, Painter::Inside(plus, 1.f)}, c);
        });
    }
    return s;
}

SpritePtr BoosterArt::Ring(int size, bool lit) {
    static std::map<std::tuple<int, int, int>, SpritePtr> cache;
    SpritePtr& s = Slot(cache, size, lit, 0);
    if (!s) {
        const float r = float(size) * 0.5f - 3.f;
        // Half the band's width, so the band runs from r - 2w to r: radii 36 to 47 at size 100.
        const float w = std::max(4.f, float(size) * 0.055f);
        s = Paint(size, size, [=](glm::vec2 p, float) {
            const float d = std::abs(glm::length(p) - (r - w)) - w;
            if (!lit) return Color{0.06f, 0.03f, 0.14f, 0.85f * Painter::Inside(d, 1.f)};
            // With x and y swapped the angle starts at the top, where t is 0.5. The jump between 1
            // and 0, and so the colour seam, falls at the bottom.
            const float t = std::atan2(p.x, p.y) / (2 * kPi) + 0.5f;
            Color f = Painter::Mix(Color{1.f, 0.55f, 0.08f, 1}, Color{1.f, 0.92f, 0.35f, 1}, t);
            // Goes from 0 at the inner edge to 1 at the outer; the white sheen is strongest at
            // 0.65.
            const float across = std::clamp((glm::length(p) - (r - 2 * w)) / (2 * w), 0.f, 1.f);
            f = Painter::Mix(f, Color::White(), 0.35f * (1 - std::abs(across - 0.65f) * 2.5f));
            f.a = Painter::Inside(d, 1.f);
            return f;
        });
    }
    return s;
}

SpritePtr BoosterArt::Glow(int size) {
    static std::map<std::tuple<int, int, int>, SpritePtr> cache;
    SpritePtr& s = Slot(cache, size, 0, 0);
    if (!s) {
        const float r = float(size) * 0.5f;
        s = Paint(size, size, [=](glm::vec2 p, float) {
            const float k = glm::length(p) / r;
            const float a = std::atan2(p.y, p.x);
            // Soft rays round a warm halo.
            const float rays = 0.5f + 0.5f * std::cos(a * 12.f);
            // Reaches zero at the middle of each side, so the glow fades out before the square
            // picture could cut it. The twelve rays only vary it between 65% and 100%.
            const float halo = std::pow(std::max(0.f, 1.f - k), 1.6f);
            const float alpha = std::clamp(halo * (0.65f + 0.35f * rays), 0.f, 1.f);
            return Color{1.f, 0.85f, 0.30f, alpha};
        });
    }
    return s;
}

SpritePtr BoosterArt::Strip(glm::ivec2 size) {
    static std::map<std::tuple<int, int, int>, SpritePtr> cache;
    SpritePtr& s = Slot(cache, size.x, size.y, 0);
    if (!s) {
        // Calls the painter directly, since the shader needs a position relative to the height
        // rather than pixels.
        ImagePtr img = Painter::Draw(
            size.x, size.y,
            [h = float(size.y), w = float(size.x)](glm::vec2 p, float) {
                // p spans the shorter side; the fade only depends on the height.
                const float y = (p.y * 0.5f * std::min(w, h)) / (0.5f * h);  // -1 bottom .. 1 top
                const float t = std::clamp(0.5f - 0.5f * y, 0.f, 1.f);       // 0 top .. 1 bottom
                // Clear at the top edge, reaching its full 0.72 opacity 45% of the way down and
                // holding it to the bottom.
                return Color{0.03f, 0.02f, 0.09f, 0.72f * Painter::SmoothStep(0.f, 0.45f, t)};
            },
            1);
        s = Painter::MakeSprite(img, 100.f);
    }
    return s;
}

}  // namespace lumo
