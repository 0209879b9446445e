/*
 * Paints the pictures of a map pixel by pixel: badges, path stones, a highlight ring and scenery.
 * A sprite is painted the first time its getter is called and shared from then on. The shaders
 * build a pixel from back to front, laying each part over what is already there with
 * Painter::Over, so the order of those calls decides what hides what. A part carries its shape in
 * its alpha and its shading in its colour. Round parts take their light from one shared direction,
 * which keeps separate pictures looking as if they stood in the same scene.
 */
#include "art/MapArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art/Painter.h"

namespace lumo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Points up, left and towards the viewer. Dome and Shine follow it, but the pine's bright left
// side is set by hand and would not follow a change here.
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.45f, 0.55f, 0.70f));
// Half way between the light and the eye, for the shine.
const glm::vec3 kHalfway = glm::normalize(kLight + glm::vec3(0, 0, 1));

// w and h are pixels at 100 per unit, so a 250 pixel picture is 2.5 units wide.
SpritePtr Picture(int w, int h, const Painter::Shader& shader, int ss) {
    return Painter::MakeSprite(Painter::Draw(w, h, shader, ss), 100.f);
}

// Lambert light on a dome of radius r at q.
float Dome(glm::vec2 q, float r) {
    // The normal is q / r plus the height that puts it on a unit sphere. The centre gets 0.70 and
    // full light falls near (-0.45, 0.55) * r. Past the rim the height stays 0 while q / r grows
    // longer than 1, so the normal has to be normalized before the dot product.
    const float d = std::min(glm::length(q) / r, 1.f);
    const glm::vec3 n(q / r, std::sqrt(std::max(0.f, 1.f - d * d)));
    return std::max(0.f, glm::dot(glm::normalize(n), kLight));
}

// Highlight of the same dome, brightest where the normal meets kHalfway; a higher power makes it
// smaller. At the centre the dot product is 0.92, of which power 24 leaves 0.14.
float Shine(glm::vec2 q, float r, float power) {
    const float d = std::min(glm::length(q) / r, 1.f);
    const glm::vec3 n(q / r, std::sqrt(std::max(0.f, 1.f - d * d)));
    return std::pow(std::max(0.f, glm::dot(n, kHalfway)), power);
}

// A badge: a soft shadow, a metal rim and a shaded face.
Color Badge(glm::vec2 p, float px, Color rimDark, Color rimLight, Color faceDark, Color faceLight,
            float gloss) {
    const float r = glm::length(p);
    const float rim = 0.9f, face = 0.74f;
    // Shadow under the badge, offset down.
    const float sd = glm::length(p - glm::vec2(0.f, -0.07f));
    // The shadow has full strength up to 0.85 from its lowered centre and is gone at 1.0.
    Color c{0.f, 0.f, 0.f, 0.35f * (1.f - Painter::SmoothStep(rim - 0.05f, rim + 0.1f, sd))};
    // Outside the rim only the shadow shows, and inside the face the rim is covered.
    if (r >= rim + 0.5f * px) return c;
    const float rimLit = Dome(p, rim);
    Color rimC = Painter::Mix(rimDark, rimLight, rimLit);
    rimC.a = Painter::Inside(r - rim, px);
    c = Painter::Over(rimC, c);
    // The half pixel of margin keeps the smoothed edge of the face, which has to blend into the
    // rim already in c.
    if (r >= face + 0.5f * px) return c;
    // The face is a shallow dome lit from the top left, with a bright spot.
    const float lit = 0.35f + 0.65f * Dome(p * 0.8f, face);
    // Scaling p by 0.8 stops the dome short of its steep border, which is what makes the face look
    // shallow. At the centre lit is 0.35 + 0.65 * 0.70, about 0.81.
    Color faceC = Painter::Mix(faceDark, faceLight, lit);
    const float spot = gloss * Shine(p - glm::vec2(-0.05f, 0.05f), face, 24.f);
    faceC = Painter::Mix(faceC, Color::White(), spot);
    // A glassy arc across the top.
    const float arc = Painter::Inside(glm::length(p - glm::vec2(0.f, -0.35f)) - 0.98f, px) *
                      (1.f - Painter::Inside(glm::length(p - glm::vec2(0.f, -0.55f)) - 1.08f, px));
    // The arc is the part inside the first circle but outside the second: on the middle line, the
    // band from y = 0.53 to 0.63. The test on p.y keeps it to the upper half.
    faceC = Painter::Mix(faceC, Color::White(), 0.18f * gloss * arc * (p.y > 0 ? 1.f : 0.f));
    faceC.a = Painter::Inside(r - face, px);
    return Painter::Over(faceC, c);
}

// A padlock centred at c, about `s` tall.
Color Padlock(glm::vec2 p, float px, glm::vec2 c, float s) {
    // In these coordinates the lock is about one unit tall. The pixel size is divided by s as
    // well, or the edges would be smoothed over the wrong width.
    const glm::vec2 q = (p - c) / s;
    const float pxs = px / s;
    // The box below follows from the part sizes plus 0.01: shackle top 0.12 + 0.26 + 0.07 = 0.45,
    // body bottom -0.18 - 0.26 - 0.06 = -0.50, body side 0.34 + 0.06 = 0.40. If a part grows, the
    // box must grow too, or the part is cut off.
    Color out = Color::Clear();
    // The shackle and the body lie inside this box.
    if (std::abs(q.x) >= 0.41f + pxs || q.y >= 0.46f + pxs || q.y <= -0.51f - pxs) return out;
    // Shackle: a half ring above the body.
    const float ring = std::abs(glm::length(q - glm::vec2(0.f, 0.12f)) - 0.26f) - 0.07f;
    // The ring is cut at 0.1, under the body's top edge at 0.14, so the body drawn next hides the
    // cut.
    if (q.y > 0.1f) {
        Color sh{0.78f, 0.8f, 0.84f, Painter::Inside(ring, pxs)};
        out = Painter::Over(sh, out);
    }
    // Body: a rounded box.
    const glm::vec2 d = glm::abs(q - glm::vec2(0.f, -0.18f)) - glm::vec2(0.34f, 0.26f);
    // Signed distance to a box of half size 0.34 by 0.26, grown by 0.06 to round its corners. The
    // first term counts outside that inner box, the second inside it.
    const float box = glm::length(glm::max(d, glm::vec2(0.f))) + std::min(std::max(d.x, d.y), 0.f) - 0.06f;
    const float shade = 0.75f + 0.25f * std::clamp(q.y + 0.4f, 0.f, 1.f);
    Color body{0.98f * shade, 0.78f * shade, 0.3f * shade, Painter::Inside(box, pxs)};
    out = Painter::Over(body, out);
    // Key hole.
    const float hole = std::min(glm::length(q - glm::vec2(0.f, -0.12f)) - 0.07f,
                                std::max(std::abs(q.x) - 0.03f, std::abs(q.y + 0.24f) - 0.1f));
    // The min above joins a round hole and a slot into one shape. Multiplying by body.a ties the
    // hole to the body's coverage.
    out = Painter::Over(Color{0.3f, 0.2f, 0.08f, Painter::Inside(hole, pxs) * body.a}, out);
    return out;
}

// The padlock is laid over the finished badge, so the gloss does not whiten it. At size 0.72 it
// reaches about 0.34 up and down, well inside the face of radius 0.74.
SpritePtr MakeBadge(Color rimDark, Color rimLight, Color faceDark, Color faceLight, float gloss, bool lock) {
    return Picture(
        MapArt::BADGE_PX, MapArt::BADGE_PX,
        [=](glm::vec2 p, float px) {
            Color c = Badge(p, px, rimDark, rimLight, faceDark, faceLight, gloss);
            if (lock) c = Painter::Over(Padlock(p, px, {0.f, 0.02f}, 0.72f), c);
            return c;
        },
        1);
}

// A five-pointed star of outer radius R at c (signed distance, negative inside).
float StarDistance(glm::vec2 p, glm::vec2 c, float R) {
    // All ten edges are folded onto one. The angle is taken from the nearest tip, then mirrored,
    // so only the edge from tip to notch needs measuring. At 80 degrees, (80 + 360 + 36) mod 72 -
    // 36 = 8, which is 8 degrees past the tip at 72. The added full turn keeps fmod's input
    // positive, as fmod keeps the sign of its input.
    glm::vec2 q = p - c;
    const float inner = 0.45f * R;
    const float a = std::atan2(q.x, q.y);
    const float seg = 2 * kPi / 5;
    const float t = std::fmod(a + 2 * kPi + seg / 2, seg) - seg / 2;
    const float rr = glm::length(q);
    const glm::vec2 local{std::abs(std::sin(t)) * rr, std::cos(t) * rr};
    const glm::vec2 tip{0.f, R}, notch{std::sin(seg / 2) * inner, std::cos(seg / 2) * inner};
    const glm::vec2 e = notch - tip;
    const float h = std::clamp(glm::dot(local - tip, e) / glm::dot(e, e), 0.f, 1.f);
    const float dist = glm::length(local - tip - e * h);
    const float side = (local.x - tip.x) * e.y - (local.y - tip.y) * e.x;
    // The cross product is positive on the side of the edge where the star's centre lies, so
    // positive means inside.
    return side > 0 ? -dist : dist;
}

// One round clump of foliage with a lumpy outline. Noise is sampled in units of r, so large and
// small clumps get the same number of lumps. With noise from 0 to 1 the outline moves by at most
// 0.04 * r, which the cut at 1.05 * r leaves room for; a stronger bump needs a wider cut. The
// second seed makes the speckle differ from the outline.
Color Leaves(glm::vec2 p, float px, glm::vec2 c, float r, Color dark, Color light, int seed) {
    const float d = glm::length(p - c);
    if (d > 1.05f * r + px) return Color::Clear();
    const float bump = 0.08f * r * (Painter::ValueNoise((p - c) * (6.f / r), seed) - 0.5f);
    const float a = Painter::Inside(d - r - bump, px);
    if (a <= 0) return Color::Clear();
    const float lit = 0.3f + 0.7f * Dome(p - c, r * 1.1f);
    const float speck = Painter::ValueNoise((p - c) * (14.f / r), seed + 7);
    Color col = Painter::Mix(dark, light, lit * (0.8f + 0.3f * speck));
    col.a = a;
    return col;
}

// A soft ellipse: full strength within 0.6 of its radii, fading to nothing at the edge. Both radii
// must be above zero, since p is divided by them.
Color GroundShadow(glm::vec2 p, glm::vec2 c, glm::vec2 radii) {
    const glm::vec2 q = (p - c) / radii;
    return {0.05f, 0.12f, 0.05f, 0.3f * (1.f - Painter::SmoothStep(0.6f, 1.f, glm::length(q)))};
}

// Paints afresh on every call; DecorationPicture keeps the result. A value that matches no case
// ends in nullptr.
SpritePtr MakeDecoration(MapArt::Decoration kind) {
    const int px = MapArt::DecorationPx(kind);
    switch (kind) {
        case MapArt::Decoration::Tree:
            return Picture(
                px, px,
                [](glm::vec2 p, float pw) {
                    Color c = GroundShadow(p, {0.f, -0.82f}, {0.55f, 0.14f});
                    const glm::vec2 d = glm::abs(p - glm::vec2(0.f, -0.55f)) - glm::vec2(0.1f, 0.3f);
                    // The larger of the two gives a box with square corners. It runs from y =
                    // -0.85 to -0.25, and its top end is hidden by the foliage drawn after it.
                    const float trunk = std::max(d.x, d.y);
                    c = Painter::Over({0.45f, 0.28f, 0.14f, Painter::Inside(trunk, pw)}, c);
                    const Color dark{0.08f, 0.36f, 0.12f, 1}, light{0.45f, 0.8f, 0.3f, 1};
                    c = Painter::Over(Leaves(p, pw, {-0.32f, 0.02f}, 0.42f, dark, light, 3), c);
                    c = Painter::Over(Leaves(p, pw, {0.33f, 0.06f}, 0.4f, dark, light, 5), c);
                    // The top clump comes last so that it overlaps the two side ones.
                    c = Painter::Over(Leaves(p, pw, {0.f, 0.38f}, 0.5f, dark, light, 9), c);
                    // A few red fruits.
                    for (glm::vec2 f :
                         {glm::vec2(-0.3f, 0.2f), glm::vec2(0.25f, 0.42f), glm::vec2(0.35f, -0.05f)}) {
                        const float r = glm::length(p - f);
                        if (r >= 0.07f + 0.5f * pw) continue;
                        Color fruit =
                            Painter::Mix({0.7f, 0.06f, 0.08f, 1}, {1.f, 0.5f, 0.45f, 1}, Dome(p - f, 0.08f));
                        fruit.a = Painter::Inside(r - 0.07f, pw);
                        c = Painter::Over(fruit, c);
                    }
                    return c;
                },
                1);
        case MapArt::Decoration::Bush:
            return Picture(
                px, px,
                [](glm::vec2 p, float pw) {
                    Color c = GroundShadow(p, {0.f, -0.5f}, {0.8f, 0.18f});
                    const Color dark{0.1f, 0.4f, 0.16f, 1}, light{0.5f, 0.85f, 0.35f, 1};
                    c = Painter::Over(Leaves(p, pw, {-0.42f, -0.22f}, 0.34f, dark, light, 11), c);
                    c = Painter::Over(Leaves(p, pw, {0.42f, -0.2f}, 0.34f, dark, light, 12), c);
                    // The middle clump is drawn last and stands in front of the other two.
                    c = Painter::Over(Leaves(p, pw, {0.f, -0.05f}, 0.44f, dark, light, 13), c);
                    return c;
                },
                1);
        case MapArt::Decoration::Rock:
            return Picture(
                px, px,
                [](glm::vec2 p, float pw) {
                    Color c = GroundShadow(p, {0.05f, -0.45f}, {0.8f, 0.18f});
                    auto boulder = [&](glm::vec2 at, glm::vec2 radii, int seed) {
                        const glm::vec2 q = (p - at) / radii;
                        if (glm::length(q) > 1.1f) return Color::Clear();
                        const float bump = 0.06f * (Painter::ValueNoise(q * 3.f, seed) - 0.5f);
                        // q is measured in radii, so the distance is scaled back by radii.y. That
                        // is exact up and down; at the sides of a wide boulder the smoothed edge
                        // comes out a little wider.
                        const float a = Painter::Inside((glm::length(q) - 1.f - bump) * radii.y, pw);
                        const float lit = 0.25f + 0.75f * Dome(q, 1.05f);
                        Color col = Painter::Mix({0.36f, 0.38f, 0.44f, 1}, {0.86f, 0.87f, 0.9f, 1}, lit);
                        col.a = a;
                        return col;
                    };
                    c = Painter::Over(boulder({0.32f, -0.28f}, {0.36f, 0.26f}, 4), c);
                    // The larger boulder is drawn second and partly covers the small one.
                    c = Painter::Over(boulder({-0.16f, -0.16f}, {0.52f, 0.4f}, 2), c);
                    return c;
                },
                1);
        case MapArt::Decoration::Flowers:
            return Picture(
                px, px,
                [](glm::vec2 p, float pw) {
                    Color c = Color::Clear();
                    const std::array<glm::vec2, 5> at{glm::vec2(-0.5f, -0.3f), glm::vec2(0.f, -0.1f),
                                                      glm::vec2(0.5f, -0.35f), glm::vec2(-0.2f, -0.6f),
                                                      glm::vec2(0.3f, 0.3f)};
                    // Matched with the positions above by index, so both arrays must keep the same
                    // length and order.
                    const std::array<Color, 5> tint{Color{1.f, 0.45f, 0.6f, 1}, Color{1.f, 0.9f, 0.3f, 1},
                                                    Color{0.7f, 0.5f, 1.f, 1}, Color{1.f, 0.6f, 0.3f, 1},
                                                    Color{1.f, 1.f, 1.f, 1}};
                    for (size_t i = 0; i < at.size(); ++i) {
                        // This circle is centred 0.1 below the heart to take in the stem as well.
                        // Petals reach at most 0.29 from that point and the stem about 0.23, so
                        // 0.3 just holds the flower.
                        if (glm::length(p - at[i] + glm::vec2(0.f, 0.1f)) > 0.3f) continue;
                        // Stem, then five petals round a yellow heart.
                        const float stem =
                            Painter::SegmentDistance(p, at[i], at[i] - glm::vec2(0.f, 0.3f)) - 0.025f;
                        c = Painter::Over({0.2f, 0.55f, 0.2f, Painter::Inside(stem, pw)}, c);
                        const glm::vec2 q = p - at[i];
                        const float a = std::atan2(q.y, q.x);
                        // The outline swings between 0.07 and 0.19 from the heart, and cos(5 * a)
                        // peaks five times a turn, once for each petal.
                        const float petal = glm::length(q) - (0.13f + 0.06f * std::cos(5 * a));
                        Color pc = Painter::Mix(Painter::Scale(tint[i], 0.75f), tint[i],
                                                1.f - glm::length(q) / 0.2f);
                        pc.a = Painter::Inside(petal, pw);
                        c = Painter::Over(pc, c);
                        c = Painter::Over({1.f, 0.82f, 0.2f, Painter::Inside(glm::length(q) - 0.05f, pw)}, c);
                    }
                    return c;
                },
                1);
        case MapArt::Decoration::Pine:
            return Picture(
                px, px,
                [](glm::vec2 p, float pw) {
                    Color c = GroundShadow(p, {0.f, -0.85f}, {0.45f, 0.12f});
                    // The trunk ends at y = -0.58, just above the lowest tier's base at -0.62, so
                    // no gap shows between them.
                    const glm::vec2 d = glm::abs(p - glm::vec2(0.f, -0.72f)) - glm::vec2(0.08f, 0.14f);
                    c = Painter::Over({0.42f, 0.26f, 0.12f, Painter::Inside(std::max(d.x, d.y), pw)}, c);
                    // Three stacked tiers, each a triangle with a lit left side.
                    for (int i = 0; i < 3; ++i) {
                        // Tiers start at -0.62, -0.20 and 0.22 and are each 0.62 high, so each
                        // overlaps the one below by 0.20 and is drawn over it. The half widths
                        // shrink from 0.62 to 0.48 and 0.34.
                        const float base = -0.62f + 0.42f * float(i), w = 0.62f - 0.14f * float(i), h = 0.62f;
                        const float t = (p.y - base) / h;
                        if (t < 0 || t > 1) continue;
                        const float half = w * (1 - t);
                        const float edge = std::abs(p.x) - half;
                        // The first factor smooths the slanting sides, the second the flat base.
                        const float a = Painter::Inside(edge, pw) * Painter::Inside(-(p.y - base), pw);
                        const float lit = p.x < 0 ? 1.f : 0.65f;
                        Color col = Painter::Mix({0.05f, 0.3f, 0.16f, 1}, {0.25f, 0.62f, 0.3f, 1},
                                                 lit * (1 - 0.4f * t));
                        col.a = a;
                        c = Painter::Over(col, c);
                    }
                    return c;
                },
                1);
    }
    return nullptr;
}

}  // namespace

SpritePtr MapArt::OpenBadge() {
    // A function's static is set up on the first call, so nothing is painted until the badge is
    // asked for.
    static SpritePtr s = MakeBadge({0.55f, 0.33f, 0.06f, 1}, {1.f, 0.9f, 0.45f, 1}, {0.05f, 0.28f, 0.62f, 1},
                                   {0.3f, 0.72f, 1.f, 1}, 1.f, false);
    return s;
}

SpritePtr MapArt::MilestoneBadge() {
    static SpritePtr s = MakeBadge({0.55f, 0.33f, 0.06f, 1}, {1.f, 0.9f, 0.45f, 1}, {0.5f, 0.04f, 0.2f, 1},
                                   {1.f, 0.35f, 0.5f, 1}, 1.f, false);
    return s;
}

SpritePtr MapArt::LockedBadge() {
    // Grey metal with about a third of the usual gloss, so it looks dull beside the open badges.
    static SpritePtr s = MakeBadge({0.3f, 0.32f, 0.36f, 1}, {0.7f, 0.72f, 0.76f, 1}, {0.28f, 0.3f, 0.36f, 1},
                                   {0.52f, 0.55f, 0.6f, 1}, 0.35f, true);
    return s;
}

SpritePtr MapArt::PathStone() {
    static SpritePtr s = Picture(
        44, 32,
        [](glm::vec2 p, float px) {
            // Dividing by the two radii turns the ellipse into a circle. In these units the stone
            // and its shadow both end at 0.88 at the top, while the shadow reaches -1.12 at the
            // bottom against the stone's -0.88, so it shows mainly below.
            const glm::vec2 q = p / glm::vec2(1.3f, 0.9f);
            Color c{0.f, 0.f, 0.f,
                    0.25f * Painter::Inside(glm::length(q - glm::vec2(0.f, -0.12f)) - 1.f, px)};
            Color stone = Painter::Mix({0.78f, 0.64f, 0.42f, 1}, {1.f, 0.93f, 0.75f, 1}, Dome(q, 1.1f));
            stone.a = Painter::Inside(glm::length(q) - 0.88f, px);
            return Painter::Over(stone, c);
        },
        2);
    return s;
}

SpritePtr MapArt::Highlight() {
    // Four sparkles on the ring.
    static const std::array<glm::vec2, 4> sparkles = [] {
        std::array<glm::vec2, 4> at;
        for (int i = 0; i < 4; ++i) {
            // The diagonals: 45, 135, 225 and 315 degrees. The first sparkle lands at about (0.54,
            // 0.54).
            const float a = kPi / 4 + float(i) * kPi / 2;
            at[size_t(i)] = 0.76f * glm::vec2(std::cos(a), std::sin(a));
        }
        return at;
    }();
    // The shader reads sparkles without capturing it, which works only because that array is
    // static; it is also filled before this line first runs.
    static SpritePtr s = Picture(
        250, 250,
        [](glm::vec2 p, float px) {
            const float r = glm::length(p);
            // A warm ring round the badge, fading inwards and outwards: beyond 0.3 from its middle
            // it is too faint to show, and the sparkles sit on it.
            if (std::abs(r - 0.74f) > 0.3f) return Color::Clear();
            const float t = (r - 0.74f) / 0.1f;
            // A bell curve across the ring: full at radius 0.74, down to 0.37 of that at 0.1 to
            // either side.
            const float ring = std::exp(-t * t);
            Color c{1.f, 0.86f, 0.3f, 0.85f * ring};
            for (const glm::vec2 at : sparkles) {
                // The cut must stay above the star's outer radius of 0.16, or the tips are
                // clipped.
                if (glm::length(p - at) > 0.18f) continue;
                const float d = StarDistance(p, at, 0.16f);
                c = Painter::Over({1.f, 0.98f, 0.8f, Painter::Inside(d, px)}, c);
            }
            return c;
        },
        1);
    return s;
}

// Side of the square picture in pixels: 2.1 units for the two trees, 1.65 for the rest. The shapes
// are placed relative to the frame, so a change here resizes the whole decoration.
int MapArt::DecorationPx(Decoration kind) {
    return kind == Decoration::Tree || kind == Decoration::Pine ? 210 : 165;
}

SpritePtr MapArt::DecorationPicture(Decoration kind) {
    // Indexed by the enum's value without a range check, so the kinds must number from 0 up to
    // kDecorationCount - 1.
    static std::array<SpritePtr, kDecorationCount> cache;
    SpritePtr& slot = cache[size_t(kind)];
    if (!slot) slot = MakeDecoration(kind);
    return slot;
}

}  // namespace lumo
