#include "art/TipArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "art/Painter.h"

namespace lumo {

namespace {

// Signed distance to a box of half size `half` with rounded corners of radius r, centred at 0.
float RoundBox(glm::vec2 p, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// Signed distance (exact enough for a one-pixel edge) to the arrow: a triangle with its base on the
// box's edge at x = base and its tip at x = tip, both on y = 0.
float ArrowShape(glm::vec2 p, float base, float tip, float width) {
    const float dir = tip > base ? 1.f : -1.f;
    const float along = (p.x - base) * dir;  // 0 at the base, length at the tip
    const float length = std::abs(tip - base);
    const float halfWidth = 0.5f * width;
    // The two slanted sides, measured square to each side.
    const float side = (std::abs(p.y) * length - (length - along) * halfWidth) /
                       std::sqrt(length * length + halfWidth * halfWidth);
    // The base side lies inside the box, so the arrow is open there: a little overlap joins them.
    return std::max(side, -along - 2.f);
}

SpritePtr Paint(glm::vec2 box, TipArt::Arrow arrow) {
    const glm::vec2 size = TipArt::Size(box, arrow);
    const int w = int(size.x), h = int(size.y);
    // Painter's units span the shorter side with -1..1; the shader works in pixels, y up.
    const float k = 0.5f * std::min(size.x, size.y);
    const float shift = arrow == TipArt::Arrow::Left    ? 0.5f * TipArt::ARROW_LENGTH
                        : arrow == TipArt::Arrow::Right ? -0.5f * TipArt::ARROW_LENGTH
                                                        : 0.f;
    const glm::vec2 half = 0.5f * box - glm::vec2(6.f);  // room for the shadow
    const float edge = arrow == TipArt::Arrow::Left ? -half.x : half.x;
    // The arrow's tip touches the picture's edge (less a pixel of smoothing).
    const float reach = 0.5f * box.x + TipArt::ARROW_LENGTH - 1.5f;
    const float tip = arrow == TipArt::Arrow::Left ? -reach : reach;
    auto shape = [&](glm::vec2 q) {
        float d = RoundBox(q, half, TipArt::CORNER);
        if (arrow != TipArt::Arrow::None) d = std::min(d, ArrowShape(q, edge, tip, TipArt::ARROW_WIDTH));
        return d;
    };
    const Color cream{1.f, 0.96f, 0.86f, 1.f}, creamLow{0.97f, 0.88f, 0.72f, 1.f};
    const Color rim{0.72f, 0.48f, 0.20f, 1.f};
    ImagePtr image = Painter::Draw(w, h, [&](glm::vec2 p, float px) {
        const glm::vec2 q = p * k - glm::vec2(shift, 0.f);
        const float onePixel = px * k;
        const float d = shape(q);
        // The shadow falls a little below, softened over a few pixels.
        const float shadowDistance = shape(q + glm::vec2(0.f, 5.f));
        const float shadow = 0.35f * Painter::SmoothStep(5.f, -3.f, shadowDistance);
        Color c{0.f, 0.f, 0.f, shadow};
        const float inside = Painter::Inside(d, onePixel);
        if (inside <= 0) return c;
        // Lighter at the top, a bronze rim round the edge.
        const float t = std::clamp(0.5f + q.y / box.y, 0.f, 1.f);
        Color body = Painter::Mix(creamLow, cream, t);
        body = Painter::Mix(body, rim, 1.f - Painter::Inside(d + TipArt::RIM, onePixel));
        body.a = inside;
        return Painter::Over(body, c);
    });
    return Painter::MakeSprite(image, 100.f);
}

}  // namespace

glm::vec2 TipArt::Size(glm::vec2 box, Arrow arrow) {
    return arrow == Arrow::None ? box : box + glm::vec2(ARROW_LENGTH, 0.f);
}

SpritePtr TipArt::Bubble(glm::vec2 box, Arrow arrow) {
    static std::map<std::tuple<int, int, int>, SpritePtr> cache;
    SpritePtr& slot = cache[{int(box.x), int(box.y), int(arrow)}];
    if (!slot) slot = Paint(box, arrow);
    return slot;
}

}  // namespace lumo
