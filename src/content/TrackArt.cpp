#include "content/TrackArt.h"

#include <cmath>
#include <numbers>

#include "content/BallArt.h"
#include "content/Painter.h"

namespace lumo {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

SpritePtr TrackArt::Hole() {
    static SpritePtr s;
    if (s) return s;
    // p spans -1..1 over 1 unit, so a ball radius is 0.52 here.
    ImagePtr img = Painter::Draw(
        200, 200,
        [](glm::vec2 p, float px) {
            const float r = glm::length(p);
            const float rimIn = 0.70f, rimOut = 0.94f;
            // Outer soft shadow on the field.
            Color c{0.f, 0.f, 0.f, 0.5f * (1 - Painter::SmoothStep(rimOut - 0.02f, 1.0f, r))};
            // The rim: bronze, lit from the top left, shaded as a rounded lip.
            const float rimCov = Painter::Inside(r - rimOut, px) * Painter::Inside(rimIn - r, px);
            if (rimCov > 0) {
                const float t = (r - rimIn) / (rimOut - rimIn) * 2 - 1;
                const float bulge = std::sqrt(std::max(0.f, 1 - t * t));
                const float lit = r > 0 ? glm::dot(p / r, glm::normalize(glm::vec2(-0.6f, 0.8f))) : 0.f;
                const float shade = 0.35f + 0.45f * bulge + 0.3f * lit * t;
                Color bronze{0.78f * shade + 0.06f, 0.56f * shade + 0.04f, 0.30f * shade, rimCov};
                // Notches round the rim.
                const float notch =
                    Painter::Inside(std::abs(std::sin(std::atan2(p.y, p.x) * 8.f)) - 0.12f, 0.2f);
                bronze = Painter::Mix(bronze, Painter::Scale(bronze, 0.6f), notch * bulge * 0.6f);
                bronze.a = rimCov;
                c = Painter::Over(bronze, c);
            }
            // The pit: a spiral falling into the dark.
            const float pitCov = Painter::Inside(r - rimIn, px);
            if (pitCov > 0) {
                const float depth = r / rimIn;
                const float a = std::atan2(p.y, p.x);
                const float swirl = 0.5f + 0.5f * std::sin(a * 3.f + std::log(std::max(depth, 0.02f)) * 7.f);
                const float v = 0.10f * depth * depth + 0.05f * swirl * depth;
                c = Painter::Over(Color{v * 0.8f, v * 0.7f, v * 1.3f, pitCov}, c);
            }
            return c;
        },
        1);
    s = Painter::MakeSprite(img, BallArt::PIXELS_PER_UNIT);
    return s;
}

SpritePtr TrackArt::Entry() {
    static SpritePtr s;
    if (s) return s;
    // 0.8 units across: a ring of light with the track passing through.
    ImagePtr img = Painter::Draw(
        160, 160,
        [](glm::vec2 p, float px) {
            const float r = glm::length(p);
            const float ring = Painter::Inside(std::abs(r - 0.80f) - 0.06f, px);
            const float glow = 0.45f * std::exp(-std::pow((r - 0.80f) / 0.16f, 2.f));
            const float inner = 0.25f * (1 - Painter::SmoothStep(0.f, 0.75f, r));
            // Little beads round the ring: only the nearest in angle can cover this point.
            const float step = kPi / 4;
            const float ba = std::round(std::atan2(p.y, p.x) / step) * step;
            const float bead =
                Painter::Inside(glm::length(p - 0.80f * glm::vec2(std::cos(ba), std::sin(ba))) - 0.09f, px);
            Color c{0.45f, 0.85f, 1.f, std::min(1.f, glow + inner)};
            c = Painter::Over(Color{0.75f, 0.95f, 1.f, ring * 0.9f}, c);
            c = Painter::Over(Color{1.f, 1.f, 1.f, bead}, c);
            return c;
        },
        1);
    s = Painter::MakeSprite(img, BallArt::PIXELS_PER_UNIT);
    return s;
}

}  // namespace lumo
