#include "art/CoverArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art/BallArt.h"
#include "art/Painter.h"

namespace lumo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Covers reach a little past the ball: 124 px frames at 200 px per unit hold 1.19 ball radii.
constexpr int kFramePx = 124;

float BallUnits() {
    return float(kFramePx) / float(2 * BallArt::RADIUS_PX);
}

// Signed distance to a regular hexagon with a vertex at the top, circumradius r.
float Hexagon(glm::vec2 p, float r) {
    const glm::vec3 k(-0.866025404f, 0.5f, 0.577350269f);
    p = glm::abs(glm::vec2(p.y, p.x));
    p -= 2.f * std::min(glm::dot(glm::vec2(k.x, k.y), p), 0.f) * glm::vec2(k.x, k.y);
    const float inR = r * 0.866025404f;
    p -= glm::vec2(std::clamp(p.x, -k.z * inR, k.z * inR), inR);
    return glm::length(p) * (p.y > 0 ? 1.f : -1.f);
}

Color IceShader(glm::vec2 q, float px, int layers) {
    const float R = 1.13f;
    const float outer = Hexagon(q, R);
    const float cov = Painter::Inside(outer, px);
    if (cov <= 0) return Color::Clear();
    // Six facets meeting at an apex nudged towards the light, so the crystal looks cut.
    const glm::vec2 apex(-0.10f, 0.12f);
    const glm::vec2 d = q - apex;
    const float a = std::atan2(d.y, d.x);
    const int facet = int(std::floor((a + kPi / 2) / (kPi / 3) + 6)) % 6;
    const float mid = -kPi / 2 + (float(facet) + 0.5f) * kPi / 3;
    const glm::vec2 dir(std::cos(mid), std::sin(mid));
    const float lit = 0.5f + 0.5f * glm::dot(dir, glm::normalize(glm::vec2(-0.6f, 0.8f)));
    const float thick = 0.16f + 0.11f * float(layers);
    Color c{0.62f + 0.3f * lit, 0.84f + 0.14f * lit, 1.f, thick * (0.75f + 0.5f * lit)};
    // Facet ridges: lines from the apex to each vertex.
    static const std::array<glm::vec2, 6> kVertices = [] {
        std::array<glm::vec2, 6> v;
        for (int i = 0; i < 6; ++i)
            v[i] = glm::vec2(std::cos(kPi / 2 + float(i) * kPi / 3), std::sin(kPi / 2 + float(i) * kPi / 3));
        return v;
    }();
    float ridge = 1e9f;
    for (const glm::vec2& v : kVertices) ridge = std::min(ridge, Painter::SegmentDistance(q, apex, R * v));
    c = Painter::Over(Color{0.92f, 0.98f, 1.f, 0.55f * Painter::Inside(ridge - 0.018f, px)}, c);
    // Thicker ice: an inner crystal and frost towards the rim.
    if (layers >= 2) {
        const float inner = std::abs(Hexagon(q - apex * 0.5f, 0.62f)) - 0.022f;
        c = Painter::Over(Color{0.90f, 0.97f, 1.f, 0.6f * Painter::Inside(inner, px)}, c);
    }
    if (layers >= 3) {
        const float frost = Painter::SmoothStep(-0.35f, 0.f, outer) * Painter::ValueNoise(q * 9.f, 7);
        c = Painter::Over(Color{0.95f, 0.99f, 1.f, 0.55f * frost}, c);
        // Crack lines.
        const float crack = std::min(Painter::SegmentDistance(q, {0.25f, -0.05f}, {0.62f, -0.42f}),
                                     Painter::SegmentDistance(q, {0.42f, -0.22f}, {0.70f, -0.10f}));
        c = Painter::Over(Color{1.f, 1.f, 1.f, 0.8f * Painter::Inside(crack - 0.014f, px)}, c);
    }
    // Rim and a glint.
    c = Painter::Over(Color{0.85f, 0.96f, 1.f, 0.85f * Painter::Inside(std::abs(outer + 0.02f) - 0.03f, px)},
                      c);
    const float glint =
        std::max(0.f, 1 - glm::length((q - glm::vec2(-0.50f, 0.55f)) * glm::vec2(1.f, 2.2f)) / 0.22f);
    c = Painter::Over(Color{1, 1, 1, glint * 0.9f}, c);
    c.a *= cov;
    return c;
}

// Brushed steel across a bar of half width w at signed offset t from its centre line.
Color Steel(float t, float w, float alpha) {
    const float n = std::clamp(t / w, -1.f, 1.f);
    const float shade = 0.45f + 0.5f * std::sqrt(std::max(0.f, 1 - n * n)) + 0.12f * n;
    return {0.62f * shade + 0.1f, 0.65f * shade + 0.1f, 0.72f * shade + 0.12f, alpha};
}

Color ProtectShader(glm::vec2 q, float px, int layers) {
    const float r = glm::length(q);
    Color c = Color::Clear();
    // Bars first (under the ring); each casts a soft shadow onto the ball.
    auto bar = [&](glm::vec2 a, glm::vec2 b, float w) {
        const float sd = Painter::SegmentDistance(q - glm::vec2(0.05f, -0.05f), a, b);
        c = Painter::Over(Color{0, 0, 0, 0.35f * Painter::Inside(sd - w * 1.3f, px * 3)}, c);
        const glm::vec2 ab = glm::normalize(b - a);
        const float t = glm::dot(q - a, glm::vec2(-ab.y, ab.x));
        c = Painter::Over(Steel(t, w, Painter::Inside(Painter::SegmentDistance(q, a, b) - w, px)), c);
    };
    const float w = 0.075f;
    if (layers == 2) {
        const float e = 0.72f;
        bar({-e, -e}, {e, e}, w);
        bar({-e, e}, {e, -e}, w);
    } else if (layers >= 3) {
        for (float x : {-0.40f, 0.40f}) bar({x, -0.95f}, {x, 0.95f}, w);
        for (float y : {-0.40f, 0.40f}) bar({-0.95f, y}, {0.95f, y}, w);
    }
    // The ring: a steel band just outside the ball, lit from the top left.
    const float ringR = 1.03f, ringW = 0.09f + 0.015f * float(layers);
    const float ringCov = Painter::Inside(std::abs(r - ringR) - ringW, px);
    if (ringCov > 0) {
        Color s = Steel(r - ringR, ringW, ringCov);
        const float lit =
            0.5f + 0.5f * glm::dot(r > 0 ? q / r : glm::vec2(0.f), glm::normalize(glm::vec2(-0.6f, 0.8f)));
        s = Painter::Scale(s, 0.7f + 0.5f * lit);
        s.a = ringCov;
        c = Painter::Over(s, c);
    }
    // Rivets on the ring, one more pair per layer.
    if (std::abs(r - ringR) > 0.07f) return c;
    const int rivets = 2 + 2 * layers;
    const float step = 2 * kPi / float(rivets);
    // Only the rivet nearest in angle can cover this point.
    const float k = std::round((std::atan2(q.y, q.x) - kPi / 4) / step);
    const float a = kPi / 4 + k * step;
    const glm::vec2 at = ringR * glm::vec2(std::cos(a), std::sin(a));
    const float cov = Painter::Inside(glm::length(q - at) - 0.055f, px);
    if (cov > 0) {
        const float hl = std::max(0.f, 1 - glm::length(q - at - glm::vec2(-0.018f, 0.018f)) / 0.05f);
        c = Painter::Over(Color{0.35f + 0.6f * hl, 0.36f + 0.6f * hl, 0.40f + 0.58f * hl, cov}, c);
    }
    return c;
}

template <class F>
SpritePtr CoverSprite(F shader) {
    const float k = BallUnits();
    ImagePtr img = Painter::Draw(
        kFramePx, kFramePx, [&](glm::vec2 p, float px) { return shader(p * k, px * k); }, 1);
    return Painter::MakeSprite(img, BallArt::PIXELS_PER_UNIT);
}

int ClampLayers(int layers) {
    return std::clamp(layers, 1, CoverArt::LAYERS);
}

}  // namespace

SpritePtr CoverArt::Ice(int layers) {
    static std::array<SpritePtr, LAYERS> cache;
    const int n = ClampLayers(layers);
    if (!cache[n - 1]) cache[n - 1] = CoverSprite([n](glm::vec2 q, float px) { return IceShader(q, px, n); });
    return cache[n - 1];
}

SpritePtr CoverArt::Protect(int layers) {
    static std::array<SpritePtr, LAYERS> cache;
    const int n = ClampLayers(layers);
    if (!cache[n - 1])
        cache[n - 1] = CoverSprite([n](glm::vec2 q, float px) { return ProtectShader(q, px, n); });
    return cache[n - 1];
}

std::vector<SpritePtr> CoverArt::IceLayers() {
    std::vector<SpritePtr> out;
    for (int i = 1; i <= LAYERS; ++i) out.push_back(Ice(i));
    return out;
}

std::vector<SpritePtr> CoverArt::ProtectLayers() {
    std::vector<SpritePtr> out;
    for (int i = 1; i <= LAYERS; ++i) out.push_back(Protect(i));
    return out;
}

}  // namespace lumo
