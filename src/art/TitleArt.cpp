#include "art/TitleArt.h"

#include <cmath>

#include "art/Painter.h"

namespace lumo {

namespace {

constexpr int kBackdropWidth = 540;
constexpr int kBackdropHeight = 960;
constexpr int kHaloSide = 256;

// Picture units: x in -1..1 across, y in about -1.78..1.78 from bottom to top.
Color BackdropAt(glm::vec2 p, float px) {
    const float h = Painter::SmoothStep(-1.8f, 1.8f, p.y);
    Color c = Painter::Mix(Color{0.02f, 0.02f, 0.08f, 1}, Color{0.12f, 0.06f, 0.26f, 1}, h);
    // A wide violet light where the title sits, and a faint teal one low down.
    const float title = std::exp(-glm::dot(p - glm::vec2(0, 0.95f), p - glm::vec2(0, 0.95f)) / 0.55f);
    c = Painter::Mix(c, Color{0.42f, 0.22f, 0.62f, 1}, title * 0.55f);
    const float low = std::exp(-glm::dot(p - glm::vec2(0, -1.4f), p - glm::vec2(0, -1.4f)) / 0.9f);
    c = Painter::Mix(c, Color{0.05f, 0.28f, 0.34f, 1}, low * 0.35f);
    // Out-of-focus lights on a loose grid, each cell holding at most one.
    const float cell = 0.36f;
    const glm::vec2 g = p / cell;
    const int cx = int(std::floor(g.x)), cy = int(std::floor(g.y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = cx + dx, y = cy + dy;
            if (Painter::Hash(x, y, 7) > 0.42f) continue;
            const glm::vec2 centre =
                (glm::vec2(float(x), float(y)) + glm::vec2(Painter::Hash(x, y, 1), Painter::Hash(x, y, 2))) *
                cell;
            const float radius = cell * (0.12f + 0.28f * Painter::Hash(x, y, 3));
            const float d = glm::length(p - centre) - radius;
            const float body = Painter::Inside(d, px * 6.f);
            const float strength = 0.10f + 0.16f * Painter::Hash(x, y, 4);
            const Color tint = Painter::Hsv(0.55f + 0.35f * Painter::Hash(x, y, 5), 0.55f, 1.f);
            c = Painter::Mix(c, tint, body * strength);
        }
    return c;
}

Color HaloAt(glm::vec2 p, float) {
    const float r = glm::length(p);
    const float a = r >= 1.f ? 0.f : std::pow(1.f - r, 2.2f);
    return Color{1, 1, 1, a};
}

}  // namespace

SpritePtr TitleArt::Backdrop() {
    static SpritePtr cached =
        Painter::MakeSprite(Painter::Draw(kBackdropWidth, kBackdropHeight, BackdropAt, 1), 100.f);
    return cached;
}

SpritePtr TitleArt::Halo() {
    static SpritePtr cached = Painter::MakeSprite(Painter::Draw(kHaloSide, kHaloSide, HaloAt, 1), 100.f);
    return cached;
}

}  // namespace lumo
