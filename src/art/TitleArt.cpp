#include "art/TitleArt.h"

#include <cmath>
#include <vector>

#include "art/Painter.h"

namespace lumo {

namespace {

constexpr int kBackdropWidth = 540;
constexpr int kBackdropHeight = 960;
constexpr int kHaloSide = 256;

constexpr float kCell = 0.36f;

// An out-of-focus light: the lights sit on a loose grid, each cell holding at most one.
struct Light {
    bool lit = false;
    glm::vec2 centre{0.f};
    float radius = 0, strength = 0;
    Color tint;
};

Light LightOf(int x, int y) {
    Light l;
    if (Painter::Hash(x, y, 7) > 0.42f) return l;
    l.lit = true;
    l.centre =
        (glm::vec2(float(x), float(y)) + glm::vec2(Painter::Hash(x, y, 1), Painter::Hash(x, y, 2))) * kCell;
    l.radius = kCell * (0.12f + 0.28f * Painter::Hash(x, y, 3));
    l.strength = 0.10f + 0.16f * Painter::Hash(x, y, 4);
    l.tint = Painter::Hsv(0.55f + 0.35f * Painter::Hash(x, y, 5), 0.55f, 1.f);
    return l;
}

// The lights of every cell the picture covers, and the cells round them, worked out once instead of
// at every pixel.
class Lights {
public:
    explicit Lights(glm::vec2 extent)
        : low_(glm::ivec2(glm::floor(-extent / kCell)) - 1),
          high_(glm::ivec2(glm::floor(extent / kCell)) + 1) {
        for (int y = low_.y; y <= high_.y; ++y)
            for (int x = low_.x; x <= high_.x; ++x) cells_.push_back(LightOf(x, y));
    }
    const Light& At(int x, int y) const {
        static const Light none;
        if (x < low_.x || y < low_.y || x > high_.x || y > high_.y) return none;
        return cells_[size_t((y - low_.y) * (high_.x - low_.x + 1) + (x - low_.x))];
    }

private:
    glm::ivec2 low_, high_;
    std::vector<Light> cells_;
};

// Picture units: x in -1..1 across, y in about -1.78..1.78 from bottom to top.
Color BackdropAt(const Lights& lights, glm::vec2 p, float px) {
    const float h = Painter::SmoothStep(-1.8f, 1.8f, p.y);
    Color c = Painter::Mix(Color{0.02f, 0.02f, 0.08f, 1}, Color{0.12f, 0.06f, 0.26f, 1}, h);
    // A wide violet light where the title sits, and a faint teal one low down.
    const float title = std::exp(-glm::dot(p - glm::vec2(0, 0.95f), p - glm::vec2(0, 0.95f)) / 0.55f);
    c = Painter::Mix(c, Color{0.42f, 0.22f, 0.62f, 1}, title * 0.55f);
    const float low = std::exp(-glm::dot(p - glm::vec2(0, -1.4f), p - glm::vec2(0, -1.4f)) / 0.9f);
    c = Painter::Mix(c, Color{0.05f, 0.28f, 0.34f, 1}, low * 0.35f);
    const glm::vec2 g = p / kCell;
    const int cx = int(std::floor(g.x)), cy = int(std::floor(g.y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Light& l = lights.At(cx + dx, cy + dy);
            if (!l.lit) continue;
            // Beyond its soft edge (half of six pixels) a light adds nothing.
            const glm::vec2 v = p - l.centre;
            const float reach = l.radius + px * 3.f;
            if (glm::dot(v, v) >= reach * reach) continue;
            const float d = glm::length(v) - l.radius;
            const float body = Painter::Inside(d, px * 6.f);
            c = Painter::Mix(c, l.tint, body * l.strength);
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
    static SpritePtr cached = [] {
        const Lights lights({1.f, float(kBackdropHeight) / float(kBackdropWidth)});
        return Painter::MakeSprite(Painter::Draw(
                                       kBackdropWidth, kBackdropHeight,
                                       [&](glm::vec2 p, float px) { return BackdropAt(lights, p, px); }, 1),
                                   100.f);
    }();
    return cached;
}

SpritePtr TitleArt::Halo() {
    static SpritePtr cached = Painter::MakeSprite(Painter::Draw(kHaloSide, kHaloSide, HaloAt, 1), 100.f);
    return cached;
}

}  // namespace lumo
