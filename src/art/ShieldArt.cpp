#include "art/ShieldArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/BallArt.h"
#include "art/Painter.h"

namespace lumo {

namespace {

// 0.64 units across at 200 px per unit; shader units are ball radii.
constexpr int kFramePx = 128;

// Signed distance (approximate) to the crest: an upright ellipse drawn to a point at the top.
float Crest(glm::vec2 q) {
    const glm::vec2 e(0.86f, 1.0f);
    const float ellipse = (glm::length(q / e) - 1.f) * std::min(e.x, e.y);
    const float slope = 0.78f;
    const float cone = (std::abs(q.x) - (1.12f - q.y) * slope) / std::sqrt(1 + slope * slope);
    return std::max(ellipse, cone);
}

Color ShieldShader(glm::vec2 q, float px, int colorIndex, bool broken) {
    const float sd = Crest(q);
    const float cov = Painter::Inside(sd, px);
    if (cov <= 0) return Color::Clear();
    Color body = BallArt::Palette(colorIndex);
    if (broken) body = Painter::Mix(body, Color{0.35f, 0.35f, 0.38f, 1}, 0.45f);
    // Light from the top left across a gently domed face.
    const float lit = 0.75f + 0.3f * glm::dot(q, glm::normalize(glm::vec2(-0.6f, 0.8f)));
    Color c = Painter::Scale(body, lit);
    // A ball of the colour in the middle: the shot that clears it.
    const glm::vec2 m = q - glm::vec2(0.f, -0.05f);
    const float mr = glm::length(m) / 0.42f;
    if (mr < 1.05f) {
        const float z = std::sqrt(std::max(0.f, 1 - mr * mr));
        const float spec = std::pow(
            std::max(0.f, glm::dot(glm::vec3(m / 0.42f, z), glm::normalize(glm::vec3(-0.3f, 0.4f, 0.87f)))),
            40.f);
        Color ball = Painter::Mix(Painter::Scale(body, 0.55f + 0.6f * z), Color::White(), spec);
        c = Painter::Mix(c, ball, Painter::Inside(mr - 1.f, px / 0.42f));
    }
    // Steel rim.
    const float inner = Painter::Inside(sd + 0.13f, px);
    const float shade = 0.55f + 0.35f * glm::dot(glm::normalize(q + glm::vec2(1e-4f)),
                                                 glm::normalize(glm::vec2(-0.6f, 0.8f)));
    c = Painter::Mix(Color{0.70f * shade + 0.15f, 0.72f * shade + 0.15f, 0.78f * shade + 0.15f, 1}, c, inner);
    if (broken) {
        // Cracks from a blow at the upper right, and a chip knocked out of the rim.
        const glm::vec2 hit(0.32f, 0.38f);
        float crack = 1e9f;
        const glm::vec2 ends[4] = {{-0.45f, 0.62f}, {-0.30f, -0.55f}, {0.55f, -0.35f}, {0.62f, 0.05f}};
        for (const glm::vec2& e : ends) {
            const glm::vec2 mid = (hit + e) * 0.5f + glm::vec2(-(e - hit).y, (e - hit).x) * 0.12f;
            crack =
                std::min({crack, Painter::SegmentDistance(q, hit, mid), Painter::SegmentDistance(q, mid, e)});
        }
        c = Painter::Mix(c, Color{0.08f, 0.07f, 0.09f, 1}, Painter::Inside(crack - 0.035f, px));
        if (glm::length(q - glm::vec2(0.62f, 0.42f)) < 0.16f) return Color::Clear();
    }
    c.a = cov;
    return c;
}

SpritePtr Draw(int colorIndex, bool broken) {
    const float k = float(kFramePx) / float(2 * BallArt::RADIUS_PX);
    ImagePtr img = Painter::Draw(
        kFramePx, kFramePx,
        [&](glm::vec2 p, float px) { return ShieldShader(p * k, px * k, colorIndex, broken); }, 1);
    return Painter::MakeSprite(img, BallArt::PIXELS_PER_UNIT);
}

int Clamp(int colorIndex) {
    return std::clamp(colorIndex, 0, BallArt::COLORS - 1);
}

}  // namespace

SpritePtr ShieldArt::Intact(int colorIndex) {
    static std::array<SpritePtr, BallArt::COLORS> cache;
    const int i = Clamp(colorIndex);
    if (!cache[i]) cache[i] = Draw(i, false);
    return cache[i];
}

SpritePtr ShieldArt::Broken(int colorIndex) {
    static std::array<SpritePtr, BallArt::COLORS> cache;
    const int i = Clamp(colorIndex);
    if (!cache[i]) cache[i] = Draw(i, true);
    return cache[i];
}

std::vector<SpritePtr> ShieldArt::BrokenByColor() {
    std::vector<SpritePtr> out;
    for (int i = 0; i < BallArt::COLORS; ++i) out.push_back(Broken(i));
    return out;
}

}  // namespace lumo
