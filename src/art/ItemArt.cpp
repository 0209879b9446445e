#include "art/ItemArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art/Painter.h"

namespace lumo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The picture's half side in token radii: room for the glow.
constexpr float kReach = 1.3f;
constexpr int kFramePx = int(2 * kReach * ItemArt::RADIUS * ItemArt::PIXELS_PER_UNIT + 0.5f) + 2;
constexpr float kFace = 0.86f;  // the face inside the rim

const Color kTints[ItemArt::KINDS] = {
    {0.10f, 0.62f, 0.78f, 1},  // backward: teal
    {0.28f, 0.38f, 0.88f, 1},  // pause: blue
    {0.86f, 0.24f, 0.20f, 1},  // bomb: red
    {0.78f, 0.26f, 0.72f, 1},  // colour changer: magenta
    {0.22f, 0.22f, 0.46f, 1},  // wild balls: indigo, for the rainbow to shine on
    {0.94f, 0.52f, 0.10f, 1},  // bomb rain: orange
    {0.98f, 0.76f, 0.18f, 1},  // coins: gold
};

float Capsule(glm::vec2 q, glm::vec2 a, glm::vec2 b, float w, float px) {
    return Painter::Inside(Painter::SegmentDistance(q, a, b) - w, px);
}

// Coverage of a triangle, its edges smoothed over one pixel.
float Triangle(glm::vec2 q, glm::vec2 a, glm::vec2 b, glm::vec2 c, float px) {
    auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
    const float d1 = cross(b - a, q - a), d2 = cross(c - b, q - b), d3 = cross(a - c, q - c);
    const bool inside = !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
    const float d = std::min({Painter::SegmentDistance(q, a, b), Painter::SegmentDistance(q, b, c),
                              Painter::SegmentDistance(q, c, a)});
    return Painter::Inside(inside ? -d : d, px);
}

// A five-pointed star of outer radius r, point up.
float Star(glm::vec2 q, float r, float px) {
    const float a = std::atan2(q.x, q.y);  // from straight up
    const float sector = 2 * kPi / 5;
    const float f = std::abs(std::fmod(a + 2 * kPi + sector / 2, sector) - sector / 2) / (sector / 2);
    const float edge = r * (1.f - 0.6f * std::sqrt(f));
    return Painter::Inside(glm::length(q) - edge, px);
}

// A small round bomb with its fuse, centred at `at`, of radius r.
float SmallBomb(glm::vec2 q, glm::vec2 at, float r, float px) {
    const glm::vec2 u = q - at;
    float ink = Painter::Inside(glm::length(u) - r, px);
    ink = std::max(ink, Capsule(u, {0.45f * r, 0.55f * r}, {0.9f * r, 1.15f * r}, 0.16f * r, px));
    return ink;
}

// The icon's coverage; `color` may be set for icons that are not plain white.
float Icon(int kind, glm::vec2 u, float px, Color& color) {
    switch (kind) {
        case 0: {  // two chevrons pointing back
            float ink = 0;
            for (float x0 : {-0.02f, 0.40f}) {
                const glm::vec2 tip(x0 - 0.40f, 0.f);
                ink = std::max(ink, std::max(Capsule(u, tip, {x0, 0.40f}, 0.11f, px),
                                             Capsule(u, tip, {x0, -0.40f}, 0.11f, px)));
            }
            return ink;
        }
        case 1:  // two bars
            return std::max(Capsule(u, {-0.20f, -0.34f}, {-0.20f, 0.34f}, 0.12f, px),
                            Capsule(u, {0.20f, -0.34f}, {0.20f, 0.34f}, 0.12f, px));
        case 2: {  // a bomb with a lit fuse
            float ink = Painter::Inside(glm::length(u - glm::vec2(-0.08f, -0.10f)) - 0.42f, px);
            ink = std::max(ink, Capsule(u, {0.14f, 0.20f}, {0.30f, 0.38f}, 0.10f, px));
            const float spark = Star(u - glm::vec2(0.40f, 0.50f), 0.20f, px);
            if (spark > ink) color = {1.f, 0.88f, 0.30f, 1};
            return std::max(ink, spark);
        }
        case 3: {  // a paint drop
            const glm::vec2 c(0.f, -0.14f);
            const float r = 0.36f;
            const float tipY = 0.58f;
            // The sides meet the round bottom where they touch it.
            const float s = r / (tipY - c.y);
            const float tx = r * std::sqrt(1.f - s * s), ty = c.y + r * s;
            float ink = Painter::Inside(glm::length(u - c) - r, px);
            ink = std::max(ink, Triangle(u, {0.f, tipY}, {-tx, ty}, {tx, ty}, px));
            // A shine on the drop.
            const float shine = Capsule(u, {-0.17f, -0.08f}, {-0.12f, -0.26f}, 0.05f, px);
            if (shine > 0) color = Painter::Mix(color, {0.78f, 0.26f, 0.72f, 1}, shine * 0.6f);
            return ink;
        }
        case 4: {  // a rainbow
            const glm::vec2 c(0.f, -0.24f);
            const float r = glm::length(u - c);
            if (u.y < c.y - px) return 0.f;
            const float band = std::clamp((r - 0.22f) / 0.44f, 0.f, 1.f);
            color = Painter::Hsv(0.0f + 0.78f * band, 0.85f, 1.f);
            const float ink = Painter::Inside(std::abs(r - 0.44f) - 0.22f, px);
            return ink * Painter::Inside(c.y - u.y, px);
        }
        case 5: {  // bombs falling, with trails
            float ink = 0;
            for (glm::vec2 at : {glm::vec2(-0.36f, 0.12f), glm::vec2(0.34f, 0.26f), glm::vec2(0.f, -0.34f)}) {
                ink = std::max(ink, SmallBomb(u, at, 0.19f, px));
                ink = std::max(ink, 0.55f * Capsule(u, at + glm::vec2(-0.05f, 0.26f),
                                                    at + glm::vec2(-0.12f, 0.50f), 0.04f, px));
            }
            return ink;
        }
        default: {  // a coin: an engraved ring and a star
            color = {0.62f, 0.40f, 0.05f, 1};
            const float ring = Painter::Inside(std::abs(glm::length(u) - 0.62f) - 0.05f, px);
            return std::max(ring, Star(u, 0.44f, px));
        }
    }
}

Color Shade(int kind, glm::vec2 q, float px) {
    const Color tint = ItemArt::Tint(kind);
    const float r = glm::length(q);
    // Glow round the token, then a thin dark edge so it reads on a light backdrop too.
    const Color glow = Painter::Mix(tint, Color::White(), 0.3f);
    Color c = glow.WithAlpha(0.5f * std::exp(-std::pow((r - 1.f) / 0.14f, 2.f)) * (r > 1.f ? 1.f : 0.f));
    const float body = Painter::Inside(r - 1.f, px);
    if (body <= 0) return c;
    const Color dark = Painter::Scale(tint, 0.45f);
    // The rim: lit from the top left, like the balls.
    const float light = glm::dot(q, glm::vec2(-0.6f, 0.8f));
    Color rim = Painter::Mix(Painter::Scale(tint, 0.75f), Painter::Mix(tint, Color::White(), 0.35f),
                             0.5f + 0.5f * light);
    Color token = Painter::Over(dark.WithAlpha(Painter::Inside(std::abs(r - 0.985f) - 0.03f, px)), rim);
    // The face: a little deeper than the rim, brightening towards the top.
    const float face = Painter::Inside(r - kFace, px);
    Color faceColor = Painter::Mix(Painter::Scale(tint, 0.85f), Painter::Mix(tint, Color::White(), 0.2f),
                                   0.5f + 0.5f * q.y / kFace);
    token = Painter::Over(faceColor.WithAlpha(face), token);
    const glm::vec2 u = q / kFace;  // icon units: the face has radius 1
    const float upx = px / kFace;
    // The icon, with a soft shadow below it.
    Color ink = Color::White();
    Color unused = ink;
    const float shadow = Icon(kind, u + glm::vec2(0.03f, 0.06f), upx * 3.f, unused) * face;
    token = Painter::Over(Color{0.f, 0.f, 0.05f, 0.35f * shadow}, token);
    const float icon = Icon(kind, u, upx, ink) * face;
    token = Painter::Over(ink.WithAlpha(icon), token);
    // Gloss: a soft highlight over the top left.
    const float gloss =
        std::exp(-std::pow(glm::length((q - glm::vec2(-0.32f, 0.42f)) / glm::vec2(0.5f, 0.3f)), 2.f));
    token = Painter::Over(Color{1.f, 1.f, 1.f, 0.30f * gloss * face}, token);
    token.a *= body;
    return Painter::Over(token, c);
}

}  // namespace

Color ItemArt::Tint(int kind) {
    return kTints[std::clamp(kind, 0, KINDS - 1)];
}

SpritePtr ItemArt::Token(int kind) {
    static std::array<SpritePtr, KINDS> cache;
    const int k = std::clamp(kind, 0, KINDS - 1);
    if (cache[size_t(k)]) return cache[size_t(k)];
    ImagePtr img = Painter::Draw(
        kFramePx, kFramePx, [k](glm::vec2 p, float px) { return Shade(k, p * kReach, px * kReach); }, 2);
    cache[size_t(k)] = Painter::MakeSprite(img, PIXELS_PER_UNIT);
    return cache[size_t(k)];
}

}  // namespace lumo
