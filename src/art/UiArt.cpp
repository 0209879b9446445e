#include "art/UiArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "art/Painter.h"

namespace lumo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// ---- distances (negative inside) ----

float RoundRect(glm::vec2 p, glm::vec2 half, float r) {
    r = std::min({r, half.x, half.y});
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

float Circle(glm::vec2 p, float r) {
    return glm::length(p) - r;
}

float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    return Painter::SegmentDistance(p, a, b) - r;
}

template <size_t N>
float Polygon(glm::vec2 p, const std::array<glm::vec2, N>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A band of half width w along the circle of radius r about c, from angle a0 round to a1
// (anticlockwise, radians), with round ends.
float Arc(glm::vec2 p, glm::vec2 c, float r, float w, float a0, float a1) {
    const glm::vec2 q = p - c;
    float t = std::atan2(q.y, q.x);
    while (t < a0) t += 2 * kPi;
    while (t >= a0 + 2 * kPi) t -= 2 * kPi;
    if (t <= a1) return std::abs(glm::length(q) - r) - w;
    const glm::vec2 e0 = r * glm::vec2(std::cos(a0), std::sin(a0));
    const glm::vec2 e1 = r * glm::vec2(std::cos(a1), std::sin(a1));
    return std::min(glm::length(q - e0), glm::length(q - e1)) - w;
}

float Star(glm::vec2 p, float r, float inner) {
    const glm::vec2 k1(0.809016994f, -0.587785252f);
    const glm::vec2 k2(-k1.x, k1.y);
    p.x = std::abs(p.x);
    p -= 2.f * std::max(glm::dot(k1, p), 0.f) * k1;
    p -= 2.f * std::max(glm::dot(k2, p), 0.f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    const glm::vec2 ba = inner * glm::vec2(-k1.y, k1.x) - glm::vec2(0.f, 1.f);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.f, r);
    return glm::length(p - ba * h) * ((p.y * ba.x - p.x * ba.y) > 0 ? 1.f : -1.f);
}

float Union(float a, float b) {
    return std::min(a, b);
}
float Cut(float a, float b) {
    return std::max(a, -b);
}

// ---- painting ----

// Paints a w x h picture with a shader over pixel points (origin in the middle, y up); edges
// soften themselves over a pixel, so one sample per pixel is enough.
template <class F>
ImagePtr PaintPixels(int w, int h, F shader, Painter::Repeat columns = {}) {
    const float half = 0.5f * float(std::min(w, h));
    return Painter::DrawRepeating(
        w, h, [&](glm::vec2 p, float) { return shader(p * half); }, 1, columns);
}

// A wide picture whose middle is one plain pattern keeps its columns up to the end of the first
// round of it, [from, from + round), and those from the end of the middle on; the round is drawn
// again and again in between when shown. A middle too short for that keeps the picture whole.
template <class Look>
SpritePtr RepeatingSprite(glm::ivec2 size, const Look& look, int from, int round, int period) {
    const Painter::Repeat middle = look.middle();
    if (from + round >= middle.to)
        return Painter::MakeSprite(PaintPixels(size.x, size.y, look, middle), 100.f);
    const int cut = from + round, shift = middle.to - cut, width = size.x - shift;
    const float fullHalf = 0.5f * float(size.x), keptHalf = 0.5f * float(width);
    SpritePtr s = Painter::MakeSprite(PaintPixels(width, size.y,
                                                  [&](glm::vec2 p) {
                                                      float x =
                                                          p.x + keptHalf;  // a pixel's middle: never on a cut
                                                      if (x >= float(cut)) x += float(shift);
                                                      return look({x - fullHalf, p.y});
                                                  },
                                                  {from, cut, period}),
                                      100.f);
    s->fullWidth = size.x;
    s->repeatFrom = from;
    s->repeatTo = cut;
    return s;
}

// The columns of a w-wide picture whose middles lie within `reach` pixels of its middle, repeating
// every `period` columns; none when the reach is under a pixel.
Painter::Repeat MiddleColumns(int w, float reach, int period) {
    if (reach < 1.f) return {};
    const float middle = 0.5f * float(w) - 0.5f;
    return {int(std::ceil(middle - reach)), int(std::floor(middle + reach)) + 1, period};
}

// The diagonal stripes of the panel come round every this many pixels, so its straight middle
// repeats across.
constexpr int kStripePeriod = 105;
constexpr float kPanelMargin = 14.f, kPanelRadius = 56.f;

struct Palette {
    Color light, base, lip;
};

Palette StylePalette(UiArt::Style style) {
    switch (style) {
        case UiArt::Style::Secondary:
            return {{0.47f, 0.82f, 1.f, 1.f}, {0.16f, 0.56f, 0.96f, 1.f}, {0.07f, 0.30f, 0.66f, 1.f}};
        case UiArt::Style::Danger:
            return {{1.f, 0.58f, 0.52f, 1.f}, {0.94f, 0.28f, 0.30f, 1.f}, {0.60f, 0.11f, 0.16f, 1.f}};
        case UiArt::Style::Primary:
        default:
            return {{0.64f, 0.94f, 0.36f, 1.f}, {0.28f, 0.76f, 0.18f, 1.f}, {0.13f, 0.46f, 0.09f, 1.f}};
    }
}

const Palette kRound{{1.f, 0.88f, 0.40f, 1.f}, {1.f, 0.64f, 0.08f, 1.f}, {0.76f, 0.36f, 0.04f, 1.f}};

float LipOf(float height, bool pressed) {
    return pressed ? std::max(2.f, height * 0.025f) : std::max(4.f, height * 0.085f);
}
float MarginOf(float height) {
    return std::max(3.f, height * 0.045f);
}

// One face, given its outline as a distance function of a point relative to the face's middle: a
// soft shade under it, the lip, then the lit face with a rim light and a gloss on its upper half.
template <class Shape>
Color Face(glm::vec2 p, float height, float halfHeight, bool pressed, const Palette& pal, Shape shape) {
    const float lip = LipOf(height, pressed);
    const float full = LipOf(height, false);
    // The face sits on its lip; pressed, it sinks by the difference.
    const float sink = full - lip;
    Color c = Color::Clear();
    const float shade = shape(p - glm::vec2(0.f, -full * 0.5f - 2.f));
    c = Painter::Over(Color{0.05f, 0.02f, 0.12f, 0.35f * Painter::Inside(shade, MarginOf(height) * 1.6f)}, c);
    // Lip: the same outline lowered under the face.
    c = Painter::Over(pal.lip.WithAlpha(Painter::Inside(shape(p - glm::vec2(0.f, -full * 0.5f)), 1.f)), c);
    const glm::vec2 faceMiddle(0.f, full * 0.5f - sink);
    const float face = shape(p - faceMiddle);
    const float inFace = Painter::Inside(face, 1.f);
    if (inFace > 0) {
        const float t = std::clamp((p.y - faceMiddle.y) / halfHeight * 0.5f + 0.5f, 0.f, 1.f);
        Color f = Painter::Mix(pal.base, pal.light, std::pow(t, 1.4f));
        if (pressed) f = Painter::Scale(f, 0.92f);
        // A dark edge round the face and a light line just inside its top.
        const float edge = Painter::SmoothStep(-2.5f, 0.f, face);
        f = Painter::Mix(f, pal.lip, edge * 0.8f);
        const float rim =
            Painter::Inside(std::abs(face + 4.f) - 1.2f, 1.f) * Painter::SmoothStep(0.2f, 0.9f, t);
        f = Painter::Over(Color{1.f, 1.f, 1.f, 0.55f * rim}, f);
        // Gloss: a soft band over the upper part, fading downwards.
        const float gloss = Painter::Inside(
            shape((p - faceMiddle - glm::vec2(0.f, halfHeight * 0.42f)) * glm::vec2(1.08f, 2.1f)), 3.f);
        f = Painter::Over(Color{1.f, 1.f, 1.f, (pressed ? 0.16f : 0.28f) * gloss * t}, f);
        f.a = inFace;
        c = Painter::Over(f, c);
    }
    return c;
}

// White icon shapes: distance in icon units (the square spans -1..1, y up).
float IconShape(UiArt::Icon icon, glm::vec2 q) {
    using I = UiArt::Icon;
    switch (icon) {
        case I::Pause:
            return Union(RoundRect(q - glm::vec2(-0.27f, 0.f), {0.14f, 0.52f}, 0.08f),
                         RoundRect(q - glm::vec2(0.27f, 0.f), {0.14f, 0.52f}, 0.08f));
        case I::Play:
            return Polygon<3>(q, {{{-0.32f, 0.50f}, {-0.32f, -0.50f}, {0.52f, 0.f}}}) - 0.08f;
        case I::Home: {
            float d = Polygon<3>(q, {{{-0.62f, 0.02f}, {0.f, 0.60f}, {0.62f, 0.02f}}}) - 0.07f;
            d = Union(d, RoundRect(q - glm::vec2(0.f, -0.30f), {0.44f, 0.36f}, 0.06f));
            d = Union(d, RoundRect(q - glm::vec2(0.36f, 0.42f), {0.08f, 0.18f}, 0.03f));
            return Cut(d, RoundRect(q - glm::vec2(0.f, -0.44f), {0.13f, 0.23f}, 0.06f));
        }
        case I::Map: {
            float d = Union(Circle(q - glm::vec2(0.f, 0.22f), 0.44f),
                            Polygon<3>(q, {{{-0.36f, 0.f}, {0.36f, 0.f}, {0.f, -0.70f}}}) - 0.04f);
            return Cut(d, Circle(q - glm::vec2(0.f, 0.22f), 0.17f));
        }
        case I::Replay: {
            // A ring open at the top right; the arrowhead at the top points on into the gap.
            const float a0 = 105.f * kPi / 180.f, a1 = 405.f * kPi / 180.f;
            const float r = 0.46f;
            const float ring = Arc(q, {0.f, -0.04f}, r, 0.12f, a0, a1);
            const glm::vec2 out(std::cos(a0), std::sin(a0));
            const glm::vec2 along(std::sin(a0), -std::cos(a0));
            const glm::vec2 e = glm::vec2(0.f, -0.04f) + r * out;
            const float head = Polygon<3>(q, {{e + out * 0.30f - along * 0.06f, e + along * 0.36f,
                                               e - out * 0.30f - along * 0.06f}}) -
                               0.03f;
            return Union(ring, head);
        }
        case I::Next:
            return Union(Capsule(q, {-0.52f, 0.f}, {0.10f, 0.f}, 0.13f),
                         Polygon<3>(q, {{{0.f, 0.46f}, {0.f, -0.46f}, {0.56f, 0.f}}}) - 0.06f);
        case I::Settings: {
            const float r = glm::length(q);
            const float t = std::atan2(q.y, q.x);
            const float tooth = Painter::SmoothStep(-0.3f, 0.3f, std::cos(8.f * t));
            const float d = r - (0.46f + 0.17f * tooth);
            return Cut(d, Circle(q, 0.19f));
        }
        case I::Music:
        case I::MusicOff: {
            auto head = [&](glm::vec2 c) {
                const glm::vec2 v = q - c;
                const float k = 0.5f;  // a tilted oval
                const glm::vec2 r(v.x * std::cos(k) + v.y * std::sin(k),
                                  -v.x * std::sin(k) + v.y * std::cos(k));
                return glm::length(r * glm::vec2(1.f, 1.4f)) - 0.19f;
            };
            float d = Union(head({-0.30f, -0.42f}), head({0.40f, -0.30f}));
            d = Union(d, RoundRect(q - glm::vec2(-0.14f, 0.03f), {0.055f, 0.45f}, 0.03f));
            d = Union(d, RoundRect(q - glm::vec2(0.56f, 0.15f), {0.055f, 0.45f}, 0.03f));
            d = Union(
                d, Polygon<4>(q, {{{-0.195f, 0.48f}, {-0.195f, 0.30f}, {0.615f, 0.44f}, {0.615f, 0.62f}}}));
            if (icon == I::MusicOff) {
                d = Cut(d, Capsule(q, {-0.66f, 0.66f}, {0.66f, -0.66f}, 0.19f));
                d = Union(d, Capsule(q, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.085f));
            }
            return d;
        }
        case I::Sound:
        case I::SoundOff: {
            const glm::vec2 s = q + glm::vec2(0.2f, 0.f);
            float d =
                Union(RoundRect(s - glm::vec2(-0.30f, 0.f), {0.14f, 0.20f}, 0.04f),
                      Polygon<4>(s, {{{-0.24f, 0.20f}, {0.14f, 0.50f}, {0.14f, -0.50f}, {-0.24f, -0.20f}}}) -
                          0.03f);
            if (icon == I::Sound) {
                const float a = kPi / 4;
                d = Union(d, Arc(s, {0.05f, 0.f}, 0.36f, 0.065f, -a, a));
                d = Union(d, Arc(s, {0.05f, 0.f}, 0.62f, 0.065f, -a, a));
            } else {
                d = Union(d, Capsule(q, {0.30f, -0.24f}, {0.74f, 0.24f}, 0.085f));
                d = Union(d, Capsule(q, {0.30f, 0.24f}, {0.74f, -0.24f}, 0.085f));
            }
            return d;
        }
        case I::Close:
            return Union(Capsule(q, {-0.42f, -0.42f}, {0.42f, 0.42f}, 0.14f),
                         Capsule(q, {-0.42f, 0.42f}, {0.42f, -0.42f}, 0.14f));
        case I::Shop: {
            float d =
                Polygon<4>(q, {{{-0.48f, 0.22f}, {0.48f, 0.22f}, {0.56f, -0.62f}, {-0.56f, -0.62f}}}) - 0.06f;
            d = Union(d, Arc(q, {0.f, 0.22f}, 0.26f, 0.07f, 0.f, kPi));
            return Cut(d, Union(Circle(q - glm::vec2(-0.26f, 0.06f), 0.07f),
                                Circle(q - glm::vec2(0.26f, 0.06f), 0.07f)));
        }
        case I::Star:
        case I::StarEmpty:
        case I::Lock:
            break;
    }
    return 1.f;
}

// White on a soft violet shade, with a faint edge so it reads on any colour.
Color WhiteIcon(UiArt::Icon icon, glm::vec2 q, float px) {
    Color c = Color::Clear();
    const float shade = IconShape(icon, q - glm::vec2(0.f, -0.07f));
    c = Painter::Over(Color{0.12f, 0.04f, 0.22f, 0.35f * Painter::Inside(shade, px * 5.f)}, c);
    const float d = IconShape(icon, q);
    c = Painter::Over(Color{0.25f, 0.10f, 0.30f, 0.35f * Painter::Inside(d - 0.035f, px)}, c);
    const float t = std::clamp(q.y * 0.5f + 0.5f, 0.f, 1.f);
    Color white = Painter::Mix(Color{0.90f, 0.92f, 1.f, 1.f}, Color::White(), t);
    white.a = Painter::Inside(d, px);
    return Painter::Over(white, c);
}

Color StarIcon(glm::vec2 q, float px, bool filled) {
    Color c = Color::Clear();
    const glm::vec2 s = q - glm::vec2(0.f, -0.05f);
    const float d = Star(s, 0.92f, 0.45f) + 0.06f - 0.06f;
    if (filled) {
        c = Painter::Over(
            Color{0.35f, 0.14f, 0.f,
                  0.35f * Painter::Inside(Star(s + glm::vec2(0.f, 0.07f), 0.92f, 0.45f), px * 5)},
            c);
        const float t = std::clamp(s.y * 0.5f + 0.5f, 0.f, 1.f);
        Color f = Painter::Mix(Color{1.f, 0.62f, 0.05f, 1.f}, Color{1.f, 0.93f, 0.35f, 1.f}, t);
        // Lit facets: the half of each point towards the light is lighter.
        f = Painter::Mix(f, Color{0.85f, 0.40f, 0.02f, 1.f}, Painter::SmoothStep(-0.16f, 0.f, d) * 0.9f);
        const float glint =
            std::max(0.f, 1.f - glm::length((s - glm::vec2(-0.22f, 0.28f)) * glm::vec2(1.f, 1.6f)) / 0.22f);
        f = Painter::Over(Color{1.f, 1.f, 0.9f, 0.8f * glint}, f);
        f.a = Painter::Inside(d, px);
        return Painter::Over(f, c);
    }
    Color f{0.16f, 0.10f, 0.32f, 0.55f * Painter::Inside(d, px)};
    c = Painter::Over(f, c);
    return Painter::Over(Color{1.f, 1.f, 1.f, 0.65f * Painter::Inside(std::abs(d + 0.05f) - 0.045f, px)}, c);
}

Color LockIcon(glm::vec2 q, float px) {
    Color c = Color::Clear();
    const float body = RoundRect(q - glm::vec2(0.f, -0.30f), {0.56f, 0.42f}, 0.14f);
    const float shackle = Arc(q, {0.f, 0.14f}, 0.34f, 0.10f, 0.f, kPi);
    const float legs = Union(RoundRect(q - glm::vec2(-0.34f, 0.08f), {0.10f, 0.10f}, 0.f),
                             RoundRect(q - glm::vec2(0.34f, 0.08f), {0.10f, 0.10f}, 0.f));
    const float steel = Union(shackle, legs);
    c = Painter::Over(Color{0.1f, 0.05f, 0.2f, 0.35f * Painter::Inside(Union(steel, body) + 0.0f, px * 6)},
                      c);
    const float n = std::clamp((q.x + 0.44f) / 0.2f, -1.f, 1.f);
    Color metal{0.70f + 0.2f * n, 0.72f + 0.2f * n, 0.80f + 0.15f * n, Painter::Inside(steel, px)};
    c = Painter::Over(Color{0.30f, 0.30f, 0.40f, Painter::Inside(steel - 0.03f, px)}, c);
    c = Painter::Over(metal, c);
    const float t = std::clamp((q.y + 0.72f) / 0.84f, 0.f, 1.f);
    Color gold = Painter::Mix(Color{0.92f, 0.55f, 0.05f, 1.f}, Color{1.f, 0.86f, 0.30f, 1.f}, t);
    gold = Painter::Mix(gold, Color{0.62f, 0.30f, 0.02f, 1.f}, Painter::SmoothStep(-0.06f, 0.f, body));
    gold.a = Painter::Inside(body, px);
    c = Painter::Over(gold, c);
    const float hole = Union(Circle(q - glm::vec2(0.f, -0.22f), 0.10f),
                             Polygon<3>(q, {{{-0.07f, -0.24f}, {0.07f, -0.24f}, {0.f, -0.50f}}}) - 0.02f);
    return Painter::Over(Color{0.35f, 0.15f, 0.02f, Painter::Inside(hole, px)}, c);
}

}  // namespace

float UiArt::FaceLift(float height) {
    return LipOf(height, false) * 0.5f;
}

float UiArt::FaceSink(float height) {
    return LipOf(height, false) - LipOf(height, true);
}

namespace {

// A button's face and the columns between its rounded ends, which are all the same.
struct ButtonLook {
    glm::ivec2 size;
    bool pressed;
    Palette pal;
    glm::vec2 half;
    float r, reach;

    ButtonLook(UiArt::Style style, glm::ivec2 s, bool down)
        : size(s), pressed(down), pal(StylePalette(style)) {
        const float w = float(s.x), h = float(s.y);
        const float m = MarginOf(h);
        const float lip = LipOf(h, false);
        half = glm::vec2(w * 0.5f - m, (h - 2.f * m - lip) * 0.5f);
        r = half.y * 0.8f;
        // Between the rounded ends every column is the same, once the corners are far enough away
        // that none of the face's soft edges (the shade, the rim light, the gloss at 1.08 times the
        // width) reaches into them.
        const float corner = std::min({r, half.x, half.y});
        reach = corner >= std::max(6.f, MarginOf(h) * 0.8f) + 1.f ? (half.x - corner) / 1.08f - 1.f : 0.f;
    }
    Color operator()(glm::vec2 p) const {
        return Face(p, float(size.y), half.y, pressed, pal,
                    [&](glm::vec2 v) { return RoundRect(v, half, r); });
    }
    Painter::Repeat middle() const { return MiddleColumns(size.x, reach, 1); }
};

// Columns of a face's plain middle kept in its picture, drawn again across when shown: from a
// column a multiple of 16 in, so the halved copies halve each piece on its own.
constexpr int kButtonRound = 64, kButtonAlign = 16;

}  // namespace

ImagePtr UiArt::ButtonFaceImage(Style style, glm::ivec2 size, bool pressed) {
    const ButtonLook look(style, size, pressed);
    return PaintPixels(size.x, size.y, look, look.middle());
}

SpritePtr UiArt::ButtonFace(Style style, glm::ivec2 size, bool pressed) {
    static std::map<std::tuple<int, int, int, bool>, SpritePtr> cache;
    SpritePtr& s = cache[{int(style), size.x, size.y, pressed}];
    if (s) return s;
    const ButtonLook look(style, size, pressed);
    const int from = (look.middle().from + kButtonAlign - 1) / kButtonAlign * kButtonAlign;
    // A middle shorter than two rounds is not worth the pieces.
    if (from + 2 * kButtonRound >= look.middle().to)
        return s = Painter::MakeSprite(PaintPixels(size.x, size.y, look, look.middle()), 100.f);
    return s = RepeatingSprite(size, look, from, kButtonRound, 1);
}

SpritePtr UiArt::RoundFace(int diameter, bool pressed) {
    static std::map<std::pair<int, bool>, SpritePtr> cache;
    SpritePtr& s = cache[{diameter, pressed}];
    if (s) return s;
    const float d = float(diameter);
    const float radius = (d - 2.f * MarginOf(d) - LipOf(d, false)) * 0.5f;
    s = Painter::MakeSprite(PaintPixels(diameter, diameter,
                                        [&](glm::vec2 p) {
                                            return Face(p, d, radius, pressed, kRound,
                                                        [&](glm::vec2 v) { return Circle(v, radius); });
                                        }),
                            100.f);
    return s;
}

SpritePtr UiArt::Glyph(Icon icon, int size) {
    static std::map<std::pair<int, int>, SpritePtr> cache;
    SpritePtr& s = cache[{int(icon), size}];
    if (s) return s;
    const float px = 2.f / float(std::max(size, 1));
    s = Painter::MakeSprite(PaintPixels(size, size,
                                        [&](glm::vec2 p) {
                                            const glm::vec2 q = p * px;
                                            switch (icon) {
                                                case Icon::Star:
                                                    return StarIcon(q, px, true);
                                                case Icon::StarEmpty:
                                                    return StarIcon(q, px, false);
                                                case Icon::Lock:
                                                    return LockIcon(q, px);
                                                default:
                                                    return WhiteIcon(icon, q, px);
                                            }
                                        }),
                            100.f);
    return s;
}

namespace {

// The panel's look at a pixel offset from its middle (y up), and the columns between its corners
// that come round every stripe period.
struct PanelLook {
    glm::ivec2 size;
    glm::vec2 half;
    float corner;

    explicit PanelLook(glm::ivec2 s)
        : size(s),
          half(float(s.x) * 0.5f - kPanelMargin, float(s.y) * 0.5f - kPanelMargin),
          corner(std::min({kPanelRadius, half.x, half.y})) {}

    Color operator()(glm::vec2 p) const {
        const float r = kPanelRadius, rim = 12.f;
        Color c = Color::Clear();
        const float shade = RoundRect(p - glm::vec2(0.f, -7.f), half, r);
        c = Painter::Over(Color{0.03f, 0.01f, 0.10f, 0.45f * Painter::Inside(shade, 12.f)}, c);
        const float outer = RoundRect(p, half, r);
        const float t = std::clamp(p.y / half.y * 0.5f + 0.5f, 0.f, 1.f);
        Color gold = Painter::Mix(Color{0.93f, 0.56f, 0.14f, 1.f}, Color{1.f, 0.88f, 0.46f, 1.f}, t);
        gold = Painter::Mix(gold, Color{0.62f, 0.30f, 0.06f, 1.f}, Painter::SmoothStep(-2.f, 0.f, outer));
        gold.a = Painter::Inside(outer, 1.f);
        c = Painter::Over(gold, c);
        const float inner = RoundRect(p, half - glm::vec2(rim), r - rim);
        Color body =
            Painter::Mix(Color{0.24f, 0.14f, 0.52f, 1.f}, Color{0.44f, 0.32f, 0.82f, 1.f}, std::pow(t, 1.3f));
        // A dark line along the inside of the rim and a soft light on the upper part.
        body =
            Painter::Mix(body, Color{0.12f, 0.05f, 0.28f, 1.f}, Painter::SmoothStep(-5.f, 0.f, inner) * 0.8f);
        const float glow = Painter::SmoothStep(0.55f, 1.f, t);
        body = Painter::Over(Color{1.f, 1.f, 1.f, 0.08f * glow}, body);
        // Faint diagonal stripes give the plate some texture.
        const float stripe = 0.5f + 0.5f * std::sin((p.x + p.y) * (2.f * kPi / float(kStripePeriod)));
        body = Painter::Over(Color{1.f, 1.f, 1.f, 0.025f * stripe}, body);
        body.a = Painter::Inside(inner, 1.f);
        return Painter::Over(body, c);
    }
    // Between the corners every column is the same but for the stripes, as long as the corners
    // are wider than the softest edge (the shade's, 6 pixels).
    Painter::Repeat middle() const {
        return MiddleColumns(size.x, corner >= 7.f ? half.x - corner - 1.f : 0.f, kStripePeriod);
    }
};

}  // namespace

ImagePtr UiArt::PanelImage(glm::ivec2 size) {
    const PanelLook look(size);
    return PaintPixels(size.x, size.y, look, look.middle());
}

SpritePtr UiArt::Panel(glm::ivec2 size) {
    static std::map<std::pair<int, int>, SpritePtr> cache;
    SpritePtr& s = cache[{size.x, size.y}];
    if (s) return s;
    const PanelLook look(size);
    // Two stripe periods from an even column, so a halved copy of the picture halves each piece
    // on its own.
    const int from = look.middle().from + (look.middle().from & 1);
    return s = RepeatingSprite(size, look, from, 2 * kStripePeriod, kStripePeriod);
}

}  // namespace lumo
