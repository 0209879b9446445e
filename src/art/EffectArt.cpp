/*
 * Paints each effect picture from a formula evaluated per pixel. InBallUnits turns a shader
 * written in ball radii into a sprite; the bursts reach it through DrawBurst, which takes a Burst
 * description, and the other pictures call it directly. Fragment, spark and droplet positions are
 * worked out before painting starts and captured by the shader, so every sample sees the same
 * layout. Each public function keeps its result in a function-local static: the first request
 * paints, later ones return the same sprite.
 */
#include "art/EffectArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "art/ArcStroke.h"
#include "art/BallArt.h"
#include "art/Painter.h"

namespace lumo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kPpu = BallArt::PIXELS_PER_UNIT;

// Draws a square picture whose shader works in ball radii (1 = one ball radius from the centre).
template <class F>
SpritePtr InBallUnits(int framePx, F shader, int ss = 1) {
    // Half the frame measured in ball radii. Both p and px are multiplied by it, so px still means
    // one pixel in the shader's units and edges keep their sharpness at any frame size.
    const float k = float(framePx) / float(2 * BallArt::RADIUS_PX);
    ImagePtr img = Painter::Draw(
        framePx, framePx, [&](glm::vec2 p, float px) { return shader(p * k, px * k); }, ss);
    return Painter::MakeSprite(img, kPpu);
}

// Compares the side of each edge that p lies on. Mixed signs mean outside, so either winding order
// works, and a point exactly on an edge (a zero product) counts as inside.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// Fragments scattered round the centre: triangles at pseudo-random angles and radii, placed once.
struct Shard {
    glm::vec2 v[3];
    glm::vec2 center;
    float reach;  // no sample farther than this from the centre can be inside
};

// Fills the circle sector by sector, one shard in each of `count` equal slices. Every random
// quantity uses its own second argument to Hash (1 to 7), so angle, radius, size and spin do not
// move together.
std::vector<Shard> ScatterShards(int count, int seed, float size) {
    std::vector<Shard> out;
    for (int i = 0; i < count; ++i) {
        // With Hash in 0..1 the jitter covers at most 0.6 of a slice, so neighbouring centres stay
        // at least 0.4 of a slice apart in angle.
        const float a = 2 * kPi * (float(i) + 0.6f * Painter::Hash(i, 1, seed)) / float(count);
        const float rr = 0.9f + 0.9f * Painter::Hash(i, 2, seed);
        Shard sh;
        sh.center = rr * glm::vec2(std::cos(a), std::sin(a));
        const float s = size * (0.6f + 0.7f * Painter::Hash(i, 3, seed));
        const float spin = 2 * kPi * Painter::Hash(i, 4, seed);
        for (int k = 0; k < 3; ++k) {
            const float va = spin + float(k) * 2 * kPi / 3 + 0.5f * Painter::Hash(i, 5 + k, seed);
            // The corners lie on an ellipse squashed to 0.6 in y, so none is farther than s from
            // the centre. That is what makes s a valid `reach`; stretching an axis beyond 1 would
            // need a larger one.
            sh.v[k] = sh.center + s * glm::vec2(std::cos(va), std::sin(va) * 0.6f);
        }
        sh.reach = s;
        out.push_back(sh);
    }
    return out;
}

// Later shards cover earlier ones. `tint` receives the offset from the shard's own centre and its
// index, so a colour can vary both within a shard and between shards. The distance test only saves
// work: it skips the triangle test for samples that cannot hit.
template <class Tint>
Color Shards(glm::vec2 q, const std::vector<Shard>& shards, Tint tint) {
    Color c = Color::Clear();
    for (size_t i = 0; i < shards.size(); ++i) {
        const Shard& s = shards[i];
        if (glm::length(q - s.center) > s.reach) continue;
        if (InTriangle(q, s.v[0], s.v[1], s.v[2])) c = Painter::Over(tint(q - s.center, int(i)), c);
    }
    return c;
}

}  // namespace

SpritePtr EffectArt::Shadow() {
    static SpritePtr s;
    if (!s)
        s = InBallUnits(128, [](glm::vec2 q, float) {
            // A soft ellipse, slightly wider than tall: the ball sits just above the field.
            const float d = glm::length(q * glm::vec2(1.f, 1.12f));
            // Full strength (0.55) out to d = 0.55, then a fade to nothing at 1.15. The 1.12 on y
            // makes the fade end at about 1.03 ball radii vertically against 1.15 sideways.
            const float a = 0.55f * (1 - Painter::SmoothStep(0.55f, 1.15f, d));
            return Color{0.f, 0.f, 0.03f, a};
        });
    return s;
}

namespace {

// A burst: rays of uneven length round a hot core, with droplets flung outwards. `tint` may vary
// with the angle (a rainbow burst); `reach` scales the whole burst in ball radii.
struct Burst {
    // Called with an angle from atan2, so between -pi and pi. Callers fill this struct by
    // position, as in {Rainbow, 14, 1.f, 21, 10} for 14 rays, reach 1, seed 21 and 10 drops;
    // swapping two int fields would still compile but change the pictures.
    std::function<Color(float angle)> tint;
    int rays = 11;
    float reach = 1.f;
    int seed = 0;
    int drops = 8;
    float smoke = 0;  // a dark ring of smoke behind the fire (bomb blasts)
};

// Layers from back to front: smoke ring, coloured rays and glow, near-white core, droplets. The
// shader divides both the point and the pixel size by `reach`, so the radii below are those of a
// burst of reach 1. The frame does not grow with `reach`; the caller has to pass a suitable
// framePx.
SpritePtr DrawBurst(const Burst& b, int framePx) {
    std::vector<glm::vec2> drops;
    for (int d = 0; d < b.drops; ++d) {
        const float da = 2 * kPi * (float(d) + Painter::Hash(d, b.seed, 9)) / float(b.drops);
        drops.push_back((1.35f + 0.35f * Painter::Hash(d, b.seed, 11)) *
                        glm::vec2(std::cos(da), std::sin(da)));
    }
    return InBallUnits(framePx, [b, drops](glm::vec2 q0, float px0) {
        const glm::vec2 q = q0 / b.reach;
        const float px = px0 / b.reach;
        const float r = glm::length(q);
        const float a = std::atan2(q.y, q.x);
        const Color tint = b.tint(a);
        Color c = Color::Clear();
        if (b.smoke > 0) {
            const float ring = std::exp(-std::pow((r - 1.25f) / 0.35f, 2.f)) *
                               (0.6f + 0.4f * Painter::ValueNoise(q * 4.f, b.seed));
            c = Color{0.12f, 0.10f, 0.10f, std::min(1.f, ring * b.smoke)};
        }
        // Position round the circle counted in rays: the whole part picks the ray, the fraction is
        // the place across it. With 11 rays, angle 0 gives k = 5.5, the middle of ray 5. An angle
        // of exactly pi gives k = rays, which the modulo wraps to ray 0.
        const float k = (a + kPi) / (2 * kPi) * float(b.rays);
        const int i = int(std::floor(k)) % b.rays;
        const float f = k - std::floor(k);
        const float len = 1.25f + 0.7f * Painter::Hash(i, b.seed, 3);
        // Brightest along the middle of the ray (f = 0.5) and zero at both borders, so rays of
        // different length meet without a visible step.
        const float ray =
            std::pow(std::max(0.f, 1 - std::abs(f - 0.5f) * 2.f), 1.5f) * std::max(0.f, 1 - r / len);
        const float glow = std::exp(-r * r * 1.6f);
        c = Painter::Over(tint.WithAlpha(std::min(1.f, ray * 1.1f + glow * 0.9f)), c);
        c = Painter::Over(Color{1.f, 1.f, 0.92f, std::pow(std::max(0.f, 1 - r / 0.65f), 1.4f)}, c);
        // Droplet centres start at radius 1.35 and are 0.09 in radius, so nothing of them lies
        // inside 1.26 and the loop can be skipped here.
        if (r < 1.2f) return c;
        for (const glm::vec2& at : drops) {
            const float cov = Painter::Inside(glm::length(q - at) - 0.09f, px);
            if (cov > 0)
                c = Painter::Over(
                    Painter::Mix(b.tint(std::atan2(at.y, at.x)), Color::White(), 0.4f).WithAlpha(cov), c);
        }
        return c;
    });
}

// One turn of the angle is one turn of hue, so the ends of atan2's range at -pi and pi land on the
// same colour.
Color Rainbow(float angle) {
    return Painter::Hsv(angle / (2 * kPi), 0.85f, 1.f);
}

}  // namespace

SpritePtr EffectArt::Explosion(int colorIndex) {
    static std::array<SpritePtr, BallArt::COLORS + 1> cache;
    const bool colored = colorIndex >= 0 && colorIndex < BallArt::COLORS;
    // Every index outside the palette shares the extra last slot, hence COLORS + 1 entries. The
    // slot doubles as the burst's seed, which gives each colour its own ray lengths and droplets.
    const int slot = colored ? colorIndex : BallArt::COLORS;
    if (!cache[slot]) {
        const Color tint = colored ? BallArt::Palette(colorIndex) : Color{1.f, 0.55f, 0.12f, 1};
        cache[slot] = DrawBurst({[tint](float) { return tint; }, 11, 1.f, slot}, 208);
    }
    return cache[slot];
}

SpritePtr EffectArt::ColorBurst() {
    static SpritePtr s;
    if (!s) s = DrawBurst({Rainbow, 14, 1.f, 21, 10}, 208);
    return s;
}

SpritePtr EffectArt::BombBlast() {
    static SpritePtr s;
    // The frame has to follow the reach: 208 px suits reach 1, and 1.6 times that is 333, so 336
    // holds this blast.
    if (!s) s = DrawBurst({[](float) { return Color{1.f, 0.45f, 0.08f, 1}; }, 9, 1.6f, 31, 10, 0.9f}, 336);
    return s;
}

SpritePtr EffectArt::LongRunBurst() {
    static SpritePtr s;
    if (!s)
        s = DrawBurst({[](float a) {
                           // The factor 5 gives five white streaks per turn with gold between
                           // them. It has to be a whole number, or the colour would jump where the
                           // angle wraps from pi to -pi.
                           return Painter::Mix(Color{1.f, 0.85f, 0.25f, 1}, Color::White(),
                                               0.5f + 0.5f * std::sin(a * 5.f));
                       },
                       16, 1.5f, 41, 12},
                      320);
    return s;
}

SpritePtr EffectArt::CoatSplash() {
    static SpritePtr s;
    if (!s) s = DrawBurst({[](float) { return Color{0.55f, 0.95f, 0.35f, 1}; }, 7, 0.8f, 51, 6}, 176);
    return s;
}

SpritePtr EffectArt::IceShards() {
    static SpritePtr s;
    if (!s)
        s = InBallUnits(
            176,
            [shards = ScatterShards(11, 21, 0.26f)](glm::vec2 q, float) {
                return Shards(q, shards, [](glm::vec2 d, int i) {
                    // The index shifts the phase so that shards differ in brightness, and d.x adds
                    // a gradient across each one. `lit` stays within 0..1, which keeps the colour
                    // channels at or below 1.
                    const float lit = 0.5f + 0.5f * std::sin(float(i) * 1.7f + d.x * 4.f);
                    return Color{0.70f + 0.3f * lit, 0.90f + 0.1f * lit, 1.f, 0.8f};
                });
            },
            2);
    return s;
}

SpritePtr EffectArt::MetalShards() {
    static SpritePtr s;
    if (!s) {
        std::vector<std::pair<glm::vec2, glm::vec2>> sparks;
        for (int i = 0; i < 7; ++i) {
            // Seven evenly spaced streaks, offset by half a step, each running outwards from
            // radius 0.7 to somewhere between 1.1 and 1.4. They are painted after the shards and
            // so lie over them.
            const float a = 2 * kPi * (float(i) + 0.5f) / 7.f;
            const glm::vec2 dir(std::cos(a), std::sin(a));
            sparks.push_back({dir * 0.7f, dir * (1.1f + 0.3f * Painter::Hash(i, 0, 5))});
        }
        s = InBallUnits(
            176,
            [shards = ScatterShards(9, 37, 0.22f), sparks](glm::vec2 q, float px) {
                Color c = Shards(q, shards, [](glm::vec2 d, int i) {
                    const float g = 0.5f + 0.35f * std::sin(float(i) * 2.3f + d.y * 6.f);
                    return Color{0.62f * g + 0.2f, 0.64f * g + 0.2f, 0.70f * g + 0.22f, 1.f};
                });
                // Sparks between the fragments.
                for (const auto& [a, b] : sparks) {
                    const float d = Painter::SegmentDistance(q, a, b);
                    c = Painter::Over(Color{1.f, 0.85f, 0.4f, Painter::Inside(d - 0.03f, px)}, c);
                }
                return c;
            },
            2);
    }
    return s;
}

SpritePtr EffectArt::BoosterMarker(int booster) {
    static std::array<SpritePtr, 5> cache;
    // Out-of-range numbers take the nearest booster: -1 shows the rain badge and 7 the backward
    // roll.
    const int k = std::clamp(booster, 0, 4);
    if (cache[k]) return cache[k];
    // A gold halo round the ball, and a badge at its upper right showing which booster it carries;
    // the ball's own colour stays in view.
    const glm::vec2 badge(0.70f, 0.70f);
    const float badgeR = 0.42f;
    // Two equal arcs for the colour changer: turnB's angles are turnA's plus pi, half a turn on.
    // They are built here once and copied into the shader instead of being rebuilt for each
    // sample.
    const ArcStroke turnA(0.55f, 0.13f, 0.3f, 0.3f + 0.6f * kPi),
        turnB(0.55f, 0.13f, 0.3f + kPi, 0.3f + 1.6f * kPi);
    cache[k] = InBallUnits(
        140,
        [=](glm::vec2 q, float px) {
            const float r = glm::length(q);
            const float halo = Painter::Inside(std::abs(r - 1.10f) - 0.045f, px);
            const float glow = 0.35f * std::exp(-std::pow((r - 1.10f) / 0.12f, 2.f));
            Color c{1.f, 0.82f, 0.30f, std::min(1.f, halo + glow)};
            const glm::vec2 u = (q - badge) / badgeR;  // badge units, radius 1
            const float ur = glm::length(u);
            // Two pixels beyond the badge's edge only the halo can show. From here on, distances
            // are in badge radii, so the pixel size must be divided by badgeR as well.
            if (ur > 1.f + px / badgeR * 2) return c;
            const float disc = Painter::Inside(ur - 1.f, px / badgeR);
            const float lit = 0.75f + 0.25f * glm::dot(u, glm::vec2(-0.6f, 0.8f));
            c = Painter::Over(Color{1.f * lit, 0.78f * lit, 0.22f * lit, disc}, c);
            c = Painter::Over(
                Color{0.50f, 0.28f, 0.f, Painter::Inside(std::abs(ur - 0.94f) - 0.07f, px / badgeR)}, c);
            const float upx = px / badgeR;
            float ink = 0;
            Color inkColor{0.12f, 0.10f, 0.14f, 1};
            switch (k) {
                case 0:  // rain
                    // Three small bombs falling, with trails.
                    for (glm::vec2 at :
                         {glm::vec2(-0.35f, 0.25f), glm::vec2(0.30f, 0.35f), glm::vec2(0.f, -0.30f)}) {
                        // Taking the maximum merges overlapping shapes, so a fainter trail (0.6)
                        // does not dim the bomb it starts from.
                        ink = std::max(ink, Painter::Inside(glm::length(u - at) - 0.20f, upx));
                        ink = std::max(ink, 0.6f * Painter::Inside(Painter::SegmentDistance(
                                                                       u, at, at + glm::vec2(0.f, 0.38f)) -
                                                                       0.05f,
                                                                   upx));
                    }
                    break;
                case 1:  // bomb
                    ink = Painter::Inside(glm::length(u - glm::vec2(-0.08f, -0.10f)) - 0.48f, upx);
                    ink = std::max(
                        ink, Painter::Inside(
                                 Painter::SegmentDistance(u, {0.22f, 0.25f}, {0.42f, 0.52f}) - 0.07f, upx));
                    break;
                case 2:  // wild ball
                    ink = Painter::Inside(glm::length(u) - 0.62f, upx);
                    // Hue follows the angle and also shifts with the radius, which twists the
                    // colours into a spiral: by the edge at 0.62 it has turned a further 0.37 of a
                    // circle.
                    inkColor =
                        Painter::Hsv(std::atan2(u.y, u.x) / (2 * kPi) + 0.6f * glm::length(u), 0.85f, 1.f);
                    break;
                case 3:  // colour changer
                    ink = std::max(turnA.Cover(u, upx), turnB.Cover(u, upx));
                    inkColor = {0.15f, 0.35f, 0.9f, 1};
                    break;
                case 4:  // backward roll
                    // "<<": the chain rolls back.
                    for (float x0 : {-0.05f, 0.40f}) {
                        // Each chevron's tip lies 0.42 to the left of its arm ends, so both point
                        // left; the tips are at -0.47 and -0.02.
                        const glm::vec2 tip(x0 - 0.42f, 0.f);
                        const float d = std::min(Painter::SegmentDistance(u, tip, {x0, 0.42f}),
                                                 Painter::SegmentDistance(u, tip, {x0, -0.42f}));
                        ink = std::max(ink, Painter::Inside(d - 0.11f, upx));
                    }
                    break;
            }
            // Multiplying by `disc` clips the symbol to the badge.
            return Painter::Over(inkColor.WithAlpha(ink * disc), c);
        },
        2);
    return cache[k];
}

SpritePtr EffectArt::Reveal() {
    static SpritePtr s;
    if (!s)
        s = InBallUnits(176, [](glm::vec2 q, float px) {
            // A bright ring breaking outwards with four-pointed sparkles round it.
            const float r = glm::length(q);
            const float ring = std::exp(-std::pow((r - 1.15f) / 0.16f, 2.f));
            const float inner = 0.35f * std::exp(-r * r * 2.5f);
            Color c{0.92f, 0.96f, 1.f, std::min(1.f, ring * 0.9f + inner)};
            const float step = kPi / 4;
            // Snaps the angle to the nearest of eight directions, so only one sparkle is evaluated
            // per sample. Sparkles reach 0.2 from their centres, well short of the border with the
            // next one.
            const float a = std::round(std::atan2(q.y, q.x) / step) * step;
            const glm::vec2 d = q - 1.45f * glm::vec2(std::cos(a), std::sin(a));
            // The product falls slowly along the axes and fast on the diagonals, which makes the
            // four points. It reaches zero at 0.2 along an axis but at only about 0.08 in both x
            // and y on a diagonal.
            const float sparkle =
                std::max(0.f, 1 - (std::abs(d.x) * 6.f + 1) * (std::abs(d.y) * 6.f + 1) / 2.2f);
            return Painter::Over(Color{1.f, 1.f, 1.f, std::min(1.f, sparkle * 1.6f)}, c);
        });
    return s;
}

SpritePtr EffectArt::ColorChangeMarker() {
    static SpritePtr s;
    if (!s)
        s = InBallUnits(140, [](glm::vec2 q, float px) {
            const float r = glm::length(q);
            const float a = std::atan2(q.y, q.x);
            // A dashed rainbow ring just outside the ball.
            const float dash = Painter::Inside(std::abs(std::sin(a * 6.f)) - 0.85f, 0.15f);
            const float ring = Painter::Inside(std::abs(r - 1.14f) - 0.08f, px) * (0.35f + 0.65f * dash);
            const float glow = 0.35f * std::exp(-std::pow((r - 1.14f) / 0.14f, 2.f));
            return Painter::Hsv(a / (2 * kPi), 0.75f, 1.f, std::min(1.f, ring + glow));
        });
    return s;
}

SpritePtr EffectArt::Smoke() {
    static SpritePtr s;
    if (!s)
        s = InBallUnits(
            160,
            [](glm::vec2 q, float) {
                // Three overlapping puffs with a noisy edge.
                float density = 0;
                const glm::vec2 puffs[3] = {{-0.35f, -0.1f}, {0.35f, 0.05f}, {0.0f, 0.4f}};
                for (const auto& c : puffs) density += std::exp(-glm::dot(q - c, q - c) * 2.2f);
                density *= 0.65f + 0.55f * Painter::ValueNoise(q * 3.f + glm::vec2(10.f), 4);
                const float shade = 0.55f + 0.25f * std::clamp(q.y, -1.f, 1.f);
                // The cap of 0.85 keeps the smoke see-through even where the puffs overlap.
                return Color{shade, shade, shade * 1.05f, std::clamp(density * 0.6f, 0.f, 0.85f)};
            },
            1);
    return s;
}

}  // namespace lumo
