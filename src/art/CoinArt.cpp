#include "art/CoinArt.h"

#include <cmath>
#include <numbers>

#include "art/BallArt.h"
#include "art/Painter.h"

namespace lumo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A five-pointed star of outer radius 1 (in the units of q): signed distance, negative inside.
float StarDistance(glm::vec2 q, float inner) {
    const float sector = 2 * kPi / 5;
    float a = std::atan2(q.x, q.y);
    a = std::fmod(a + sector * 10.5f, sector) - sector / 2;  // fold into one point's wedge
    const glm::vec2 p = glm::length(q) * glm::vec2(std::abs(std::sin(a)), std::cos(a));
    const glm::vec2 tip{0.f, 1.f};
    const glm::vec2 notch = inner * glm::vec2(std::sin(sector / 2), std::cos(sector / 2));
    const glm::vec2 e = notch - tip;
    const float t = std::clamp(glm::dot(p - tip, e) / glm::dot(e, e), 0.f, 1.f);
    const float d = glm::length(p - (tip + e * t));
    const float side = e.x * (p.y - tip.y) - e.y * (p.x - tip.x);
    return side > 0 ? -d : d;
}

// The coin face: a gold disc with a raised rim, a star in the middle and a shine at the top left.
Color CoinFace(glm::vec2 p, float px) {
    const float r = glm::length(p);
    const float cover = Painter::Inside(r - 0.96f, px);
    if (cover <= 0) return Color::Clear();
    const Color deep{0.80f, 0.50f, 0.05f, 1}, bright{1.f, 0.86f, 0.30f, 1};
    // Light from the top left across the face.
    const float lit = std::clamp(0.55f + 0.45f * (p.y - p.x) * 0.6f, 0.f, 1.f);
    Color c = Painter::Mix(deep, bright, lit);
    // The rim: a darker ring with its own bevel.
    const float rim = Painter::SmoothStep(0.74f, 0.78f, r);
    c = Painter::Mix(c, Painter::Mix(Color{0.62f, 0.36f, 0.02f, 1}, bright, 1.f - lit), rim);
    // The star, embossed: lighter inside, a dark edge on its lower right.
    const float star = StarDistance(p / 0.52f, 0.45f) * 0.52f;
    const float inStar = Painter::Inside(star, px);
    c = Painter::Mix(c, Painter::Mix(Color{1.f, 0.80f, 0.22f, 1}, Color{1.f, 0.97f, 0.70f, 1}, lit), inStar);
    const float edge = Painter::Inside(std::abs(star) - 0.025f, px) * (p.x - p.y > 0 ? 0.5f : 0.15f);
    c = Painter::Mix(c, Color{0.55f, 0.30f, 0.02f, 1}, edge);
    // A shine at the top left.
    const float shine = std::max(0.f, 1.f - glm::length(p - glm::vec2(-0.38f, 0.42f)) / 0.32f);
    c = Painter::Mix(c, Color::White(), 0.65f * shine * shine);
    return c.WithAlpha(cover);
}

}  // namespace

SpritePtr CoinArt::Coin() {
    static SpritePtr s;
    if (!s) s = Painter::MakeSprite(Painter::Draw(80, 80, CoinFace, 2), BallArt::PIXELS_PER_UNIT);
    return s;
}

SpritePtr CoinArt::CounterBadge() {
    static SpritePtr s;
    if (!s)
        s = Painter::MakeSprite(Painter::Draw(
                                    120, 120,
                                    [](glm::vec2 p, float px) {
                                        const float r = glm::length(p);
                                        Color plate = Color{0.08f, 0.06f, 0.16f, 0.75f};
                                        plate.a *= Painter::Inside(r - 1.f, px);
                                        const Color face = CoinFace(p / 0.78f, px / 0.78f);
                                        return Painter::Over(face, plate);
                                    },
                                    2),
                                BallArt::PIXELS_PER_UNIT);
    return s;
}

}  // namespace lumo
