/*
 * Paints the sprites for shadows, bursts, fragments, markers and smoke from formulas instead of
 * image files. Each picture is drawn on the first call that asks for it and kept in a function
 * static, so later calls return the same shared sprite. Shapes are described in ball radii through
 * InBallUnits, which ties their size to the ball art. Layers are composited back to front, so the
 * order of the Over calls decides what hides what.
 */
#include "content/EffectArt.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "content/BallArt.h"
#include "content/Painter.h"

namespace lumo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kPpu = BallArt::PIXELS_PER_UNIT;

// Draws a square picture whose shader works in ball radii (1 = one ball radius from the centre).
template <class F>
SpritePtr InBallUnits(int framePx, F shader, int ss = 1) {
    // Half the frame is framePx / 2 pixels, or framePx / (2 * RADIUS_PX) ball radii: a frame four
    // RADIUS_PX wide reaches 2 radii from the centre. The pixel size px is scaled by the same
    // factor so that edge softening stays in the same unit as the distances.
    const float k = float(framePx) / float(2 * BallArt::RADIUS_PX);
    ImagePtr img = Painter::Draw(
        framePx, framePx, [&](glm::vec2 p, float px) { return shader(p * k, px * k); }, ss);
    return Painter::MakeSprite(img, kPpu);
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    // A point is outside only when the signs differ, so either winding order works. Zero counts as
    // inside, which leaves no gap along an edge shared by two triangles.
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// Fragments scattered round the centre: triangles at pseudo-random angles and radii, placed once.
struct Shard {
    glm::vec2 v[3];
    glm::vec2 center;
    float reach;  // no sample farther than this from the centre can be inside
};

std::vector<Shard> ScatterShards(int count, int seed, float size) {
    std::vector<Shard> out;
    for (int i = 0; i < count; ++i) {
        // Every shard starts from its own slice of the circle and is shifted by a hash within it.
        // The second Hash argument separates the draws: 1 angle, 2 distance, 3 size, 4 spin, 5 to
        // 7 corners. The same seed therefore gives the same layout again.
        const float a = 2 * kPi * (float(i) + 0.6f * Painter::Hash(i, 1, seed)) / float(count);
        const float rr = 0.9f + 0.9f * Painter::Hash(i, 2, seed);
        Shard sh;
        sh.center = rr * glm::vec2(std::cos(a), std::sin(a));
        const float s = size * (0.6f + 0.7f * Painter::Hash(i, 3, seed));
        const float spin = 2 * kPi * Painter::Hash(i, 4, seed);
        for (int k = 0; k < 3; ++k) {
            const float va = spin + float(k) * 2 * kPi / 3 + 0.5f * Painter::Hash(i, 5 + k, seed);
            sh.v[k] = sh.center + s * glm::vec2(std::cos(va), std::sin(va) * 0.6f);
        }
        // A corner is offset by s * (cos, 0.6 * sin), never longer than s, and a triangle lies
        // within the reach of its corners. Raising the 0.6 above 1 would make this bound too small
        // and clip shards.
        sh.reach = s;
        out.push_back(sh);
    }
    return out;
}

// Later shards cover earlier ones, and where there is none the result stays clear. The tint
// receives the offset from the shard's centre and the shard's index, so shading can vary within a
// shard and between shards.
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
            // Full strength up to d = 0.55, gone at 1.15; with y scaled by 1.12 that is 1.15 radii
            // sideways but about 1.03 vertically.
            const float a = 0.55f * (1 - Painter::SmoothStep(0.55f, 1.15f, d));
            return Color{0.f, 0.f, 0.03f, a};
        });
    return s;
}

SpritePtr EffectArt::Explosion(int colorIndex) {
    static std::array<SpritePtr, BallArt::COLORS + 1> cache;
    const bool colored = colorIndex >= 0 && colorIndex < BallArt::COLORS;
    // Any index outside the palette shares the extra last slot and gets the orange tint. The slot
    // also feeds the hashes, so rays and droplets differ from one colour to another.
    const int slot = colored ? colorIndex : BallArt::COLORS;
    if (!cache[slot]) {
        const Color tint = colored ? BallArt::Palette(colorIndex) : Color{1.f, 0.55f, 0.12f, 1};
        std::array<glm::vec2, 8> drops;
        for (int d = 0; d < 8; ++d) {
            const float da = 2 * kPi * (float(d) + Painter::Hash(d, slot, 9)) / 8.f;
            drops[d] = (1.35f + 0.35f * Painter::Hash(d, slot, 11)) * glm::vec2(std::cos(da), std::sin(da));
        }
        cache[slot] = InBallUnits(208, [tint, slot, drops](glm::vec2 q, float px) {
            const float r = glm::length(q);
            const float a = std::atan2(q.y, q.x);
            // Rays of uneven length round a hot core.
            const int rays = 11;
            const float k = (a + kPi) / (2 * kPi) * float(rays);
            // At angle pi, k reaches 11 and the remainder brings it back to ray 0. Angle 0 gives k
            // = 5.5: ray 5 with f = 0.5, right on its axis.
            const int i = int(std::floor(k)) % rays;
            const float f = k - std::floor(k);
            const float len = 1.25f + 0.7f * Painter::Hash(i, slot, 3);
            // Brightest on the axis at f = 0.5, falling to nothing at the sides of the ray and at
            // its own length.
            const float ray =
                std::pow(std::max(0.f, 1 - std::abs(f - 0.5f) * 2.f), 1.5f) * std::max(0.f, 1 - r / len);
            const float glow = std::exp(-r * r * 1.6f);
            Color c = tint.WithAlpha(std::min(1.f, ray * 1.1f + glow * 0.9f));
            c = Painter::Over(Color{1.f, 1.f, 0.92f, std::pow(std::max(0.f, 1 - r / 0.65f), 1.4f)}, c);
            // A ring of bright droplets flung outwards.
            if (r < 1.2f) return c;
            // Droplets have a radius of 0.09 and centres about 1.35 or more out, so the early
            // return inside 1.2 skips no droplet. Moving them inwards means lowering that limit
            // too.
            for (const glm::vec2& at : drops) {
                const float cov = Painter::Inside(glm::length(q - at) - 0.09f, px);
                if (cov > 0) c = Painter::Over(Painter::Mix(tint, Color::White(), 0.4f).WithAlpha(cov), c);
            }
            return c;
        });
    }
    return cache[slot];
}

SpritePtr EffectArt::IceShards() {
    static SpritePtr s;
    if (!s)
        s = InBallUnits(
            176,
            [shards = ScatterShards(11, 21, 0.26f)](glm::vec2 q, float) {
                return Shards(q, shards, [](glm::vec2 d, int i) {
                    // The index shifts the phase so neighbouring shards differ, and d.x adds a
                    // gradient across each one. As lit stays within 0 to 1, red runs from 0.70 to
                    // 1.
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
            // The half step sets the spark directions midway between multiples of a seventh of a
            // turn.
            const float a = 2 * kPi * (float(i) + 0.5f) / 7.f;
            const glm::vec2 dir(std::cos(a), std::sin(a));
            sparks.push_back({dir * 0.7f, dir * (1.1f + 0.3f * Painter::Hash(i, 0, 5))});
        }
        s = InBallUnits(
            176,
            [shards = ScatterShards(9, 37, 0.22f), sparks](glm::vec2 q, float px) {
                Color c = Shards(q, shards, [](glm::vec2 d, int i) {
                    // Stays between 0.15 and 0.85, so the grey is never black or fully white: red
                    // runs from about 0.29 to 0.73.
                    const float g = 0.5f + 0.35f * std::sin(float(i) * 2.3f + d.y * 6.f);
                    return Color{0.62f * g + 0.2f, 0.64f * g + 0.2f, 0.70f * g + 0.22f, 1.f};
                });
                // Sparks between the fragments.
                for (const auto& [a, b] : sparks) {
                    // Distance to the spark's line minus 0.03 makes a stroke 0.06 wide with
                    // rounded ends, laid over the shards.
                    const float d = Painter::SegmentDistance(q, a, b);
                    c = Painter::Over(Color{1.f, 0.85f, 0.4f, Painter::Inside(d - 0.03f, px)}, c);
                }
                return c;
            },
            2);
    }
    return s;
}

SpritePtr EffectArt::BoosterMarker() {
    static SpritePtr s;
    if (!s) {
        // Five-pointed star as a fan of triangles from the centre, with a warm glow behind.
        std::array<glm::vec2, 10> v;
        for (int i = 0; i < 10; ++i) {
            // Corners come every 36 degrees starting straight up; even ones are tips at 0.86, odd
            // ones notches at 0.36.
            const float a = kPi / 2 + float(i) * kPi / 5;
            v[i] = (i % 2 ? 0.36f : 0.86f) * glm::vec2(std::cos(a), std::sin(a));
        }
        s = InBallUnits(
            96,
            [v](glm::vec2 q, float px) {
                bool in = false;
                float edge = 1e9f;
                for (int i = 0; i < 10; ++i) {
                    in = in || InTriangle(q, {0.f, 0.f}, v[i], v[(i + 1) % 10]);
                    // Only the outer sides are measured, not the spokes of the fan, so the outline
                    // does not cross the star's inside.
                    edge = std::min(edge, Painter::SegmentDistance(q, v[i], v[(i + 1) % 10]));
                }
                const float r = glm::length(q);
                Color c{1.f, 0.80f, 0.25f, 0.55f * std::pow(std::max(0.f, 1 - r / 0.95f), 2.f)};
                if (in) {
                    // Each point is lit on its upper-left half, like a cut gem.
                    const float a = std::atan2(q.y, q.x) - kPi / 2;
                    // fmod keeps the sign of its input, so a step is added and the remainder taken
                    // again to land in 0 to 1. Pointing right, a is -90 degrees: the remainder is
                    // -18, plus 72 is 54, and k = 0.75, the darker half.
                    const float k =
                        std::fmod(std::fmod(a, 2 * kPi / 5) + 2 * kPi / 5, 2 * kPi / 5) / (2 * kPi / 5);
                    const float lit = k < 0.5f ? 1.f : 0.72f;
                    c = Painter::Over(Color{1.f * lit, 0.80f * lit, 0.20f * lit + 0.1f, 1.f}, c);
                    // Drawn only inside the star, so the dark rim eats 0.035 inwards and does not
                    // widen the shape.
                    c = Painter::Over(Color{0.55f, 0.30f, 0.f, 0.9f * Painter::Inside(edge - 0.035f, px)}, c);
                }
                return c;
            },
            2);
    }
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
            // The band spans 1.06 to 1.22 radii. Between dashes it keeps 0.35 of its strength, so
            // the ring stays closed.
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
                // Each puff adds a bell curve that is 1 at its centre, so the overlaps grow denser
                // without a seam.
                for (const auto& c : puffs) density += std::exp(-glm::dot(q - c, q - c) * 2.2f);
                density *= 0.65f + 0.55f * Painter::ValueNoise(q * 3.f + glm::vec2(10.f), 4);
                const float shade = 0.55f + 0.25f * std::clamp(q.y, -1.f, 1.f);
                // The cap of 0.85 keeps the thickest smoke slightly see-through.
                return Color{shade, shade, shade * 1.05f, std::clamp(density * 0.6f, 0.f, 0.85f)};
            },
            1);
    return s;
}

}  // namespace lumo
