/*
 * Paints the parts of a flower as separate sprites, sized in world units and each with its own
 * pivot. Every public function hands Cached a recipe that runs on first use; the recipe calls
 * Part, which maps pixels to world units measured from the pivot and runs the shape's shader. Most
 * shaders work the same way: a signed distance, negative inside, describes the outline, the colour
 * is mixed separately, and the distance becomes the alpha at the end.
 */
#include "art/FlowerArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "art/Painter.h"

namespace lumo {

namespace {

using Shape = std::function<Color(glm::vec2 u, float px)>;

// A picture `w` x `h` world units with its pivot at (pivotX, pivotY) of the picture; the shader gets
// points in world units from the pivot, y up.
SpritePtr Part(float w, float h, glm::vec2 pivot, const Shape& shape) {
    const int pw = std::max(2, int(std::lround(w * FlowerArt::PIXELS_PER_UNIT)));
    const int ph = std::max(2, int(std::lround(h * FlowerArt::PIXELS_PER_UNIT)));
    // Half the shorter side in world units, the scale that turns Draw's coordinates into world
    // units. It uses the rounded pixel counts, so shapes keep their size when w or h is not a
    // whole number of pixels.
    const float half = 0.5f * float(std::min(pw, ph)) / FlowerArt::PIXELS_PER_UNIT;
    // The pivot's offset from the picture's centre. For the petal, (0.04 - 0.5) * 0.56 is about
    // -0.26, so subtracting it puts y = 0 close to the bottom edge.
    const glm::vec2 origin((pivot.x - 0.5f) * w, (pivot.y - 0.5f) * h);
    ImagePtr img = Painter::Draw(
        pw, ph, [&](glm::vec2 p, float px) { return shape(p * half - origin, px * half); }, 2);
    return Painter::MakeSprite(img, FlowerArt::PIXELS_PER_UNIT, pivot);
}

// `slot` must be the caller's static, since it is what carries the sprite from one call to the
// next.
SpritePtr Cached(SpritePtr& slot, const std::function<SpritePtr()>& make) {
    if (!slot) slot = make();
    return slot;
}

// A leaf-shaped lens from (0,0) to (len, 0), `width` across at its widest, bent by `bend`.
float LeafDistance(glm::vec2 u, float len, float width, float bend) {
    // Measures straight up or down to the curved midline, not to the nearest edge point, so only
    // the sign is exact. The taper moves the widest part towards the base: a width of 0.22 gives
    // about 0.19 across at the middle.
    const float t = std::clamp(u.x / len, 0.f, 1.f);
    const float mid = bend * std::sin(t * 3.14159f) * len;
    const float half = width * 0.5f * std::sin(t * 3.14159f) * (1.f - 0.25f * t);
    const float dy = std::abs(u.y - mid) - half;
    const float dx = std::max(-u.x, u.x - len);
    return std::max(dy, dx);
}

const Color kLeafLight{0.55f, 0.86f, 0.32f, 1};
const Color kLeafDark{0.14f, 0.48f, 0.16f, 1};
const Color kPetalLight{1.f, 0.62f, 0.86f, 1};
const Color kPetalDark{0.78f, 0.16f, 0.52f, 1};

}  // namespace

SpritePtr FlowerArt::Soil() {
    static SpritePtr s;
    return Cached(s, [] {
        return Part(1.0f, 0.36f, {0.5f, 0.35f}, [](glm::vec2 u, float px) {
            const glm::vec2 e(0.46f, 0.17f);
            // The scaled radius is made into a rough distance with the shorter half-axis; it is
            // exact only straight above and below the centre. The maximum with `cut` then removes
            // everything under y = -0.08.
            const float d = (glm::length(u / e) - 1.f) * e.y;
            // A flat underside.
            const float cut = -0.08f - u.y;
            const float sd = std::max(d, cut);
            Color c = Painter::Mix(Color{0.36f, 0.22f, 0.12f, 1}, Color{0.58f, 0.40f, 0.22f, 1},
                                   std::clamp(u.y / 0.17f * 0.5f + 0.5f, 0.f, 1.f));
            const float speck = Painter::Hash(int(u.x * 60.f), int(u.y * 60.f), 3);
            if (speck > 0.85f) c = Painter::Scale(c, 0.75f);
            c.a = Painter::Inside(sd, px);
            return c;
        });
    });
}

SpritePtr FlowerArt::Stem() {
    static SpritePtr s;
    return Cached(s, [] {
        return Part(0.3f, STEM_LENGTH + 0.06f, {0.5f, 0.02f}, [](glm::vec2 u, float px) {
            // A gentle S from the foot to the bud.
            const float t = std::clamp(u.y / STEM_LENGTH, 0.f, 1.f);
            // One full sine wave, so the stem is back at x = 0 at both ends and its top stands
            // directly over the foot.
            const float x = 0.05f * std::sin(t * 6.2832f);
            const float w = 0.045f - 0.012f * t;
            const float d = std::max(std::abs(u.x - x) - w, std::max(-u.y, u.y - STEM_LENGTH));
            // The edges run from high to low, so the light green falls on the left side.
            Color c = Painter::Mix(kLeafDark, kLeafLight, Painter::SmoothStep(w, -w, u.x - x + 0.02f));
            c.a = Painter::Inside(d, px);
            return c;
        });
    });
}

SpritePtr FlowerArt::Leaf() {
    static SpritePtr s;
    return Cached(s, [] {
        return Part(0.56f, 0.34f, {0.02f, 0.5f}, [](glm::vec2 u, float px) {
            const float len = 0.52f;
            const float d = LeafDistance(u, len, 0.22f, 0.12f);
            const float t = std::clamp(u.x / len, 0.f, 1.f);
            // The same midline as in LeafDistance. The 0.12 has to match the bend passed above, or
            // the vein and the shading would drift off the leaf's middle.
            const float mid = 0.12f * std::sin(t * 3.14159f) * len;
            Color c = Painter::Mix(kLeafDark, kLeafLight, Painter::SmoothStep(-0.06f, 0.06f, u.y - mid));
            // The middle vein.
            c = Painter::Mix(c, Color{0.80f, 0.96f, 0.60f, 1},
                             0.6f * Painter::Inside(std::abs(u.y - mid) - 0.008f, px));
            c.a = Painter::Inside(d, px);
            return c;
        });
    });
}

SpritePtr FlowerArt::Petal() {
    static SpritePtr s;
    return Cached(s, [] {
        return Part(0.36f, 0.56f, {0.5f, 0.04f}, [](glm::vec2 u, float px) {
            // A teardrop standing on its tip, leaning right.
            const glm::vec2 v(u.x - 0.03f * u.y, u.y);
            const float len = 0.50f;
            const float t = std::clamp(v.y / len, 0.f, 1.f);
            // The constant is slightly below pi, so the sine stays positive at t = 1. A value
            // rounded above pi would make it negative there, and pow with a fractional exponent
            // would return NaN. The growing last factor puts the widest part above the middle,
            // near t = 0.6.
            const float half = 0.15f * std::pow(std::sin(t * 3.14159f), 0.7f) * (0.6f + 0.6f * t);
            const float d = std::max(std::abs(v.x) - half, std::max(-v.y, v.y - len));
            Color c = Painter::Mix(kPetalDark, kPetalLight, Painter::SmoothStep(0.f, 0.9f, t));
            c = Painter::Mix(c, Color{1.f, 0.88f, 0.96f, 1},
                             0.5f * Painter::Inside(std::abs(v.x + 0.05f) - 0.01f, px) * t);
            // Darkens the last 0.02 units inside the outline.
            c = Painter::Mix(c, Painter::Scale(kPetalDark, 0.7f), Painter::SmoothStep(-0.02f, 0.f, d) * 0.8f);
            c.a = Painter::Inside(d, px);
            return c;
        });
    });
}

// Wider, darker and plainer than Petal, but with the same length, frame height and pivot, so the
// two line up at the foot when placed at the same point. The sine needs the same constant just
// below pi, because it goes through pow here too.
SpritePtr FlowerArt::BackPetal() {
    static SpritePtr s;
    return Cached(s, [] {
        return Part(0.5f, 0.56f, {0.5f, 0.04f}, [](glm::vec2 u, float px) {
            const float len = 0.50f;
            const float t = std::clamp(u.y / len, 0.f, 1.f);
            const float half = 0.22f * std::pow(std::sin(t * 3.14159f), 0.6f) * (0.6f + 0.5f * t);
            const float d = std::max(std::abs(u.x) - half, std::max(-u.y, u.y - len));
            Color c = Painter::Mix(Painter::Scale(kPetalDark, 0.8f), kPetalDark, t);
            c.a = Painter::Inside(d, px);
            return c;
        });
    });
}

SpritePtr FlowerArt::Heart() {
    static SpritePtr s;
    return Cached(s, [] {
        return Part(0.34f, 0.34f, {0.5f, 0.5f}, [](glm::vec2 u, float px) {
            const float r = glm::length(u);
            Color c = Painter::Mix(Color{1.f, 0.92f, 0.40f, 1}, Color{0.95f, 0.55f, 0.10f, 1},
                                   Painter::SmoothStep(0.f, 0.15f, r));
            // A ring of seed dots.
            const float a = std::atan2(u.y, u.x);
            // Splits the circle into eight sectors and measures the distance from each one's
            // middle. Adding 8 keeps the argument positive (4 to 12), since fmod keeps the sign of
            // its input and negative angles would otherwise give wrong distances.
            const float dots = std::abs(std::fmod(a * 8.f / 6.2832f + 8.f, 1.f) - 0.5f);
            if (r > 0.07f && r < 0.12f && dots < 0.18f) c = Painter::Scale(c, 0.65f);
            c.a = Painter::Inside(r - 0.15f, px);
            return c;
        });
    });
}

SpritePtr FlowerArt::Seed(bool ready) {
    static SpritePtr s[2];
    return Cached(s[ready ? 1 : 0], [ready] {
        // Leaves 0.12 on each side, exactly where the glow of a ready seed fades to zero. Both
        // states share the frame size, so swapping them does not move the pod.
        const float frame = 2.f * SEED_RADIUS + 0.24f;
        return Part(frame, frame, {0.5f, 0.5f}, [ready](glm::vec2 u, float px) {
            Color c = Color::Clear();
            const float r = glm::length(u);
            if (ready) {
                // A golden halo round a seed at rest.
                const float halo = std::max(0.f, 1.f - std::abs(r - SEED_RADIUS - 0.02f) / 0.07f);
                const float glow = std::max(0.f, 1.f - r / (SEED_RADIUS + 0.12f));
                c = Color{1.f, 0.85f, 0.25f, std::min(1.f, 0.95f * halo + 0.5f * glow)};
            }
            // The pod: a dark brown bomb of a seed with a red band and a green sprout on top.
            const float rr = SEED_RADIUS * 0.82f;
            // Treats the pod as a ball and derives its surface normal from the position. Outside
            // the radius the root is clamped at 0 to avoid NaN; the body's alpha hides those
            // samples.
            const glm::vec3 n(u.x / rr, u.y / rr, std::sqrt(std::max(0.f, 1.f - glm::dot(u, u) / (rr * rr))));
            const float lit = std::max(0.f, glm::dot(n, glm::normalize(glm::vec3(-0.45f, 0.55f, 0.7f))));
            Color body = Painter::Scale(Color{0.42f, 0.24f, 0.12f, 1}, 0.45f + 0.75f * lit);
            if (std::abs(u.y + 0.02f) < 0.035f)
                body = Painter::Scale(Color{0.90f, 0.20f, 0.15f, 1}, 0.5f + 0.6f * lit);
            const float spec =
                std::pow(std::max(0.f, glm::dot(n, glm::normalize(glm::vec3(-0.3f, 0.45f, 1.f)))), 40.f);
            body = Painter::Mix(body, Color::White(), spec * 0.8f);
            body.a = Painter::Inside(r - rr, px);
            c = Painter::Over(body, c);
            // LeafDistance runs along x, so the sprout starts near the pod's top and points right
            // with an upward bend.
            const float sprout = LeafDistance(u - glm::vec2(0.f, rr * 0.85f), 0.14f, 0.07f, 0.2f);
            Color leaf = kLeafLight;
            leaf.a = Painter::Inside(sprout, px);
            return Painter::Over(leaf, c);
        });
    });
}

}  // namespace lumo
