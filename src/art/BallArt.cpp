#include "art/BallArt.h"

#include <array>
#include <cmath>
#include <numbers>

#include "art/ArcStroke.h"
#include "art/Painter.h"

namespace lumo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Picture units (the frame's half side) to ball units (the ball's radius).
float BallUnits(int framePx) {
    return float(framePx) / float(2 * BallArt::RADIUS_PX);
}

struct Shading {
    float ambient = 0.38f;
    float diffuse = 0.78f;
    float rimDark = 0.55f;  // darkening towards the silhouette
    float bounce = 0.30f;   // reflected light along the lower right edge
    float spec = 0.95f;     // the sharp highlight
    float sheen = 0.18f;    // its broad glow
    Color bounceTint = Color::White();
};

const glm::vec3 kLight = glm::normalize(glm::vec3(-0.45f, 0.55f, 0.70f));
const glm::vec3 kHalf = glm::normalize(kLight + glm::vec3(0, 0, 1));

// A lit ball of the given body colour at q (ball units, radius 1). `body` may vary per point.
Color ShadeBall(glm::vec2 q, float px, Color body, const Shading& s = {}) {
    const float r2 = glm::dot(q, q);
    const float r = std::sqrt(r2);
    const float alpha = Painter::Inside(r - 1.f, px) * body.a;
    if (alpha <= 0) return Color::Clear();
    const float z = std::sqrt(std::max(0.f, 1.f - r2));
    const glm::vec3 n(q.x, q.y, z);
    const float diff = std::max(0.f, glm::dot(n, kLight));
    Color c = Painter::Scale(body, s.ambient + s.diffuse * diff);
    c = Painter::Mix(c, Painter::Scale(body, 0.30f), Painter::SmoothStep(0.62f, 1.0f, r) * s.rimDark);
    if (r > 0) {
        const float side = std::max(0.f, glm::dot(q / r, glm::normalize(glm::vec2(0.55f, -0.8f))));
        const float k =
            Painter::SmoothStep(0.72f, 0.97f, r) * (1 - Painter::SmoothStep(0.97f, 1.02f, r)) * side;
        c = Painter::Mix(c, Painter::Mix(body, s.bounceTint, 0.45f), k * s.bounce * 2.f);
    }
    const float nh = std::max(0.f, glm::dot(n, kHalf));
    const float spec = s.spec * std::pow(nh, 70.f) + s.sheen * std::pow(nh, 8.f);
    c = Painter::Mix(c, Color::White(), std::min(1.f, spec));
    c.a = alpha;
    return c;
}

float Angle(glm::vec2 q) {
    return std::atan2(q.y, q.x);
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    const bool anyNegative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool anyPositive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(anyNegative && anyPositive);
}

// Edges are smoothed analytically by the shaders (and the picture is drawn at twice the screen
// size), so one sample per pixel is enough unless a shader has hard-edged shapes (ss = 2).
SpritePtr BallSprite(int framePx, const Painter::Shader& inBallUnits, int ss = 1) {
    const float k = BallUnits(framePx);
    ImagePtr img = Painter::Draw(
        framePx, framePx, [&](glm::vec2 p, float px) { return inBallUnits(p * k, px * k); }, ss);
    return Painter::MakeSprite(img, BallArt::PIXELS_PER_UNIT);
}

Color Glyph(Color under, float coverage, Color ink) {
    return coverage > 0 ? Painter::Over(ink.WithAlpha(ink.a * coverage), under) : under;
}

SpritePtr Cached(SpritePtr& slot, SpritePtr (*make)()) {
    if (!slot) slot = make();
    return slot;
}

}  // namespace

Color BallArt::Palette(int colorIndex) {
    static const std::array<Color, COLORS> kColors{{
        {0.13f, 0.44f, 0.98f, 1},  // blue
        {0.18f, 0.78f, 0.22f, 1},  // green
        {0.62f, 0.28f, 0.92f, 1},  // purple
        {0.93f, 0.17f, 0.17f, 1},  // red
        {0.99f, 0.80f, 0.12f, 1},  // yellow
    }};
    if (colorIndex < 0 || colorIndex >= COLORS) return {0.55f, 0.57f, 0.60f, 1};
    return kColors[colorIndex];
}

SpritePtr BallArt::Normal(int colorIndex) {
    static std::array<SpritePtr, COLORS + 1> cache;
    const int slot = colorIndex >= 0 && colorIndex < COLORS ? colorIndex : COLORS;
    if (!cache[slot]) {
        const Color body = Palette(colorIndex);
        cache[slot] = BallSprite(FRAME_PX, [body](glm::vec2 q, float px) { return ShadeBall(q, px, body); });
    }
    return cache[slot];
}

SpritePtr BallArt::Wild() {
    static SpritePtr s;
    return Cached(s, [] {
        return BallSprite(FRAME_PX, [](glm::vec2 q, float px) {
            const float r = glm::length(q);
            // Hue turns with the angle and twists with the radius: a swirl of every colour.
            const float hue = Angle(q) / (2 * kPi) + 0.55f * r;
            Color body = Painter::Hsv(hue, 0.80f - 0.45f * (1 - r) * (1 - r), 1.f);
            Shading sh;
            sh.ambient = 0.55f;
            sh.diffuse = 0.6f;
            return ShadeBall(q, px, body, sh);
        });
    });
}

SpritePtr BallArt::Bomb() {
    static SpritePtr s;
    return Cached(s, [] {
        // A larger frame leaves room for the fuse and its spark above the ball.
        const glm::vec2 capDir = glm::normalize(glm::vec2(0.55f, 0.83f));
        const glm::vec2 capC = capDir * 0.98f;
        // The fuse: a short curve from the cap, ending in a spark.
        std::array<glm::vec2, 9> fuse;
        for (int i = 0; i <= 8; ++i) {
            const float t = float(i) / 8.f;
            fuse[i] = capC + capDir * 0.10f +
                      (i ? glm::vec2(0.05f + 0.18f * t, 0.20f * t - 0.06f * t * t) : glm::vec2(0.f));
        }
        return BallSprite(140, [capDir, capC, fuse](glm::vec2 q, float px) {
            Shading sh;
            sh.ambient = 0.5f;
            sh.diffuse = 0.7f;
            sh.spec = 0.9f;
            sh.sheen = 0.12f;
            sh.bounceTint = {0.9f, 0.4f, 0.2f, 1};
            sh.bounce = 0.5f;
            Color c = ShadeBall(q, px, {0.17f, 0.18f, 0.22f, 1}, sh);
            // A red band round the waist reads as "danger" at a glance.
            const float band = Painter::Inside(std::abs(q.y + 0.05f * q.x) - 0.10f, px) *
                               Painter::Inside(glm::length(q) - 0.985f, px);
            if (band > 0) {
                Color red = ShadeBall(q, px, {0.85f, 0.12f, 0.10f, 1}, sh);
                c = Painter::Mix(c, red, band);
            }
            // Fuse cap at the upper right.
            const glm::vec2 rel(glm::dot(q - capC, capDir),
                                glm::dot(q - capC, glm::vec2(-capDir.y, capDir.x)));
            const float cap = Painter::Inside(std::max(std::abs(rel.x) - 0.10f, std::abs(rel.y) - 0.17f), px);
            if (cap > 0) {
                const float shade = 0.55f + 0.4f * Painter::SmoothStep(0.17f, -0.17f, rel.y);
                c = Painter::Over(Color{0.72f * shade, 0.70f * shade, 0.66f * shade, cap}, c);
            }
            if (q.x < 0.f || q.y < 0.4f) return c;  // the fuse and spark lie up and to the right
            float fd = 1e9f;
            for (size_t i = 1; i < fuse.size(); ++i)
                fd = std::min(fd, Painter::SegmentDistance(q, fuse[i - 1], fuse[i]));
            const glm::vec2 end = fuse.back();
            c = Painter::Over(Color{0.80f, 0.66f, 0.42f, Painter::Inside(fd - 0.035f, px)}, c);
            // Spark: a glow with four points.
            const glm::vec2 d = q - end;
            const float rr = glm::length(d);
            const float star = std::pow(std::max(0.f, 1 - rr / 0.36f), 2.f) *
                               (0.45f + 0.55f * std::pow(std::abs(std::cos(2 * Angle(d))), 6.f));
            const float core = Painter::Inside(rr - 0.075f, px);
            c = Painter::Over(Color{1.f, 0.62f, 0.12f, std::min(1.f, star * 1.4f)}, c);
            c = Painter::Over(Color{1.f, 0.97f, 0.75f, core}, c);
            return c;
        });
    });
}

namespace {

struct Arrow {
    ArcStroke arc;
    glm::vec2 tip, b1, b2;
};

Arrow MakeArrow(int k) {
    const float R = 0.58f, a0 = kPi * (0.18f + float(k)), a1 = a0 + kPi * 0.62f;
    const glm::vec2 radial(std::cos(a1), std::sin(a1));
    const glm::vec2 tangent(-radial.y, radial.x);
    return {ArcStroke(R, 0.075f, a0, a1), R * radial + 0.26f * tangent, (R + 0.19f) * radial,
            (R - 0.19f) * radial};
}

const Arrow kArrows[2] = {MakeArrow(0), MakeArrow(1)};

}  // namespace

SpritePtr BallArt::ColorChanger(int colorIndex) {
    static std::array<SpritePtr, COLORS + 1> cache;
    const int slot = colorIndex >= 0 && colorIndex < COLORS ? colorIndex : COLORS;
    if (!cache[slot]) {
        const Color body = Palette(colorIndex);
        cache[slot] = BallSprite(
            FRAME_PX,
            [body](glm::vec2 q, float px) {
                Color c = ShadeBall(q, px, body);
                if (c.a <= 0) return c;
                // Two white circular arrows chasing each other: "this ball turns others its colour".
                auto arrows = [&](glm::vec2 p) {
                    float ink = 0;
                    for (const Arrow& a : kArrows) {
                        ink = std::max(ink, a.arc.Cover(p, px));
                        if (InTriangle(p, a.tip, a.b1, a.b2)) ink = 1;
                    }
                    return ink;
                };
                c = Glyph(c, arrows(q - glm::vec2(0.03f, -0.03f)), {0.f, 0.f, 0.f, 0.35f});
                return Glyph(c, arrows(q), {1, 1, 1, 0.95f});
            },
            2);
    }
    return cache[slot];
}

namespace {
const ArcStroke kHook(0.25f, 0.085f, -0.5f * kPi, kPi * 0.93f);
}  // namespace

SpritePtr BallArt::Hidden() {
    static SpritePtr s;
    return Cached(s, [] {
        return BallSprite(FRAME_PX, [](glm::vec2 q, float px) {
            Color c = ShadeBall(q, px, {0.52f, 0.54f, 0.58f, 1});
            if (c.a <= 0) return c;
            auto mark = [&](glm::vec2 p) {
                // Hook: an arc from the left over the top down to the bottom, then a stem and a dot.
                const glm::vec2 hc(0.f, 0.24f);
                float cov = kHook.Cover(p - hc, px);
                cov = std::max(
                    cov,
                    Painter::Inside(Painter::SegmentDistance(p, {0.f, -0.01f}, {0.f, -0.17f}) - 0.085f, px));
                cov = std::max(cov, Painter::Inside(glm::length(p - glm::vec2(0.f, -0.42f)) - 0.095f, px));
                return cov;
            };
            c = Glyph(c, mark(q - glm::vec2(0.035f, -0.035f)), {0.f, 0.f, 0.f, 0.45f});
            c = Glyph(c, mark(q), Color::White());
            return c;
        });
    });
}

SpritePtr BallArt::Black() {
    static SpritePtr s;
    return Cached(s, [] {
        return BallSprite(FRAME_PX, [](glm::vec2 q, float px) {
            Shading sh;
            sh.ambient = 0.6f;
            sh.diffuse = 0.6f;
            sh.rimDark = 0.2f;
            sh.spec = 0.55f;
            sh.sheen = 0.10f;
            sh.bounce = 0.6f;
            sh.bounceTint = {0.45f, 0.5f, 0.8f, 1};
            Color c = ShadeBall(q, px, {0.07f, 0.07f, 0.09f, 1}, sh);
            // A cool rim light all round keeps the silhouette readable on a dark field.
            const float r = glm::length(q);
            const float rim =
                Painter::SmoothStep(0.80f, 0.97f, r) * (1 - Painter::SmoothStep(0.97f, 1.0f, r));
            return Painter::Mix(c, Color{0.42f, 0.46f, 0.62f, c.a}, rim * 0.75f);
        });
    });
}

SpritePtr BallArt::Target() {
    static SpritePtr s;
    return Cached(s, [] {
        return BallSprite(FRAME_PX, [](glm::vec2 q, float px) {
            const float r = glm::length(q);
            const Color red{0.90f, 0.14f, 0.14f, 1}, white{0.96f, 0.95f, 0.92f, 1};
            // Rings blended over a pixel so their edges stay smooth.
            auto ring = [&](float edge) { return Painter::Inside(r - edge, px); };
            Color body = white;
            body = Painter::Mix(body, red, ring(0.78f));
            body = Painter::Mix(body, white, ring(0.56f));
            body = Painter::Mix(body, red, ring(0.34f));
            body = Painter::Mix(body, white, ring(0.12f));
            Color c = ShadeBall(q, px, body);
            if (c.a <= 0) return c;
            // Crosshair ticks across the outer rings.
            float cross = 0;
            for (glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(-1, 0), glm::vec2(0, -1)})
                cross = std::max(
                    cross,
                    Painter::Inside(Painter::SegmentDistance(q, dir * 0.40f, dir * 0.94f) - 0.035f, px));
            return Glyph(c, cross, {0.12f, 0.10f, 0.12f, 0.9f});
        });
    });
}

SpritePtr BallArt::Breaker() {
    static SpritePtr s;
    return Cached(s, [] {
        return BallSprite(
            FRAME_PX,
            [](glm::vec2 q, float px) {
                Color c = ShadeBall(q, px, {0.98f, 0.55f, 0.10f, 1});
                if (c.a <= 0) return c;
                // A double-headed arrow: it breaks balls on both sides.
                auto arrow = [&](glm::vec2 p) {
                    float cov = Painter::Inside(std::max(std::abs(p.x) - 0.36f, std::abs(p.y) - 0.08f), px);
                    for (float sx : {1.f, -1.f})
                        if (InTriangle(p, {sx * 0.68f, 0.f}, {sx * 0.30f, 0.28f}, {sx * 0.30f, -0.28f}))
                            cov = 1;
                    return cov;
                };
                c = Glyph(c, arrow(q - glm::vec2(0.03f, -0.03f)), {0.3f, 0.1f, 0.f, 0.5f});
                return Glyph(c, arrow(q), Color::White());
            },
            2);
    });
}

SpritePtr BallArt::PusherBody() {
    static SpritePtr s;
    return Cached(s, [] {
        return BallSprite(FRAME_PX, [](glm::vec2 q, float px) {
            // Lit from straight above: the body turns with the track, so no side may look lit.
            const float r = glm::length(q);
            const float outer = Painter::Inside(r - 0.92f, px);
            if (outer <= 0) return Color::Clear();
            Color body{0.80f, 0.52f, 0.22f, 1};
            const float z = std::sqrt(std::max(0.f, 1.f - (r / 0.92f) * (r / 0.92f)));
            Color c = Painter::Scale(body, 0.55f + 0.5f * z);
            // A dark deck and a bold chevron pointing where it goes (+x): broad shapes, since the
            // body is drawn rotated.
            const float deck = Painter::Inside(r - 0.60f, px);
            c = Painter::Mix(c, Painter::Scale(body, 0.55f), deck);
            const glm::vec2 a(0.30f, 0.f);
            const float chev = std::min(Painter::SegmentDistance(q, {-0.14f, 0.30f}, a),
                                        Painter::SegmentDistance(q, {-0.14f, -0.30f}, a));
            c = Painter::Mix(c, Color{1.f, 0.93f, 0.75f, 1}, Painter::Inside(chev - 0.10f, px));
            const float rim = Painter::Inside(std::abs(r - 0.88f) - 0.04f, px);
            c = Painter::Mix(c, Color{0.45f, 0.26f, 0.10f, 1}, rim);
            c.a = outer;
            return c;
        });
    });
}

SpritePtr BallArt::PusherWheel() {
    static SpritePtr s;
    return Cached(s, [] {
        // 0.26 x 0.12 units: a tyre seen from above, treads across the rolling direction.
        const int w = 52, h = 24;
        ImagePtr img = Painter::Draw(w, h, [](glm::vec2 p, float px) {
            // p.y spans -1..1, p.x -2.17..2.17.
            const float hw = 2.05f, hh = 0.88f, rad = 0.45f;
            const glm::vec2 d = glm::abs(p) - glm::vec2(hw - rad, hh - rad);
            const float sd =
                glm::length(glm::max(d, glm::vec2(0.f))) + std::min(std::max(d.x, d.y), 0.f) - rad;
            const float cov = Painter::Inside(sd, px);
            if (cov <= 0) return Color::Clear();
            // Rubber treads across the tyre, a steel hub stripe along it.
            const float tread = 0.5f + 0.5f * std::cos(p.x * 6.5f);
            const float shade = 0.55f + 0.45f * (1 - std::abs(p.y));
            const float g = (0.34f + 0.12f * tread) * shade;
            Color c{g, g, g * 1.08f, cov};
            const float hub =
                Painter::Inside(std::abs(p.y) - 0.22f, px) * Painter::Inside(std::abs(p.x) - 1.2f, px);
            return Painter::Mix(c, Color{0.70f, 0.72f, 0.76f, cov}, hub);
        });
        return Painter::MakeSprite(img, BallArt::PIXELS_PER_UNIT);
    });
}

SpritePtr BallArt::Trace() {
    static SpritePtr s;
    return Cached(s, [] {
        return BallSprite(140, [](glm::vec2 q, float px) {
            const float r = glm::length(q);
            // Outer glow, then a see-through body that is brighter at its rim.
            const float glow =
                std::pow(std::max(0.f, 1 - (r - 0.85f) / 0.5f), 2.f) * (r > 0.85f ? 0.55f : 0.f);
            Color c{0.60f, 0.95f, 1.f, std::min(1.f, glow)};
            const float inside = Painter::Inside(r - 1.f, px);
            if (inside > 0) {
                const float fres = Painter::SmoothStep(0.35f, 1.f, r);
                Color body{0.72f, 0.97f, 1.f, (0.22f + 0.5f * fres) * inside};
                const float z = std::sqrt(std::max(0.f, 1 - r * r));
                const float nh = std::max(0.f, glm::dot(glm::vec3(q.x, q.y, z), kHalf));
                body = Painter::Over(Color{1, 1, 1, std::min(1.f, std::pow(nh, 40.f) * inside)}, body);
                c = Painter::Over(body, c);
            }
            return c;
        });
    });
}

}  // namespace lumo
