#include "art/ComplimentArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "art/BallArt.h"
#include "art/Painter.h"
#include "platform/FontCache.h"

namespace lumo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Palette {
    Color deep, light;
};

// One colour per compliment, warming up as the compliments grow.
constexpr std::array<Palette, ComplimentArt::BANNERS> kPalettes = {{
    {{0.02f, 0.42f, 0.50f, 1}, {0.30f, 0.88f, 0.86f, 1}},  // three in a row
    {{0.08f, 0.26f, 0.72f, 1}, {0.42f, 0.70f, 1.00f, 1}},  // four in a row
    {{0.12f, 0.48f, 0.08f, 1}, {0.56f, 0.90f, 0.30f, 1}},  // good job
    {{0.80f, 0.30f, 0.04f, 1}, {1.00f, 0.70f, 0.22f, 1}},  // great
    {{0.40f, 0.12f, 0.66f, 1}, {0.80f, 0.52f, 1.00f, 1}},  // well done
    {{0.70f, 0.06f, 0.26f, 1}, {1.00f, 0.48f, 0.60f, 1}},  // excellent
    {{0.78f, 0.48f, 0.02f, 1}, {1.00f, 0.90f, 0.36f, 1}},  // awesome
}};

float RoundBox(glm::vec2 p, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// A four-pointed twinkle of radius r round c: 0..1.
float Twinkle(glm::vec2 p, glm::vec2 c, float r) {
    const glm::vec2 d = glm::abs(p - c) / r;
    const float arms = std::max(1.f - (d.x + 6.f * d.y), 1.f - (d.y + 6.f * d.x));
    const float core = 1.f - glm::length(d) * 2.5f;
    return std::clamp(std::max(arms, core), 0.f, 1.f);
}

// The words as a coverage map in banner pixels, with a grown copy for the outline.
struct Lettering {
    ImagePtr glyphs;
    int x0 = 0, y0 = 0;  // where the glyph picture's top left sits in the banner
    int margin = 0;      // how far the outline reaches beyond the glyph picture
    int ew = 0, eh = 0;
    std::vector<float> edge;  // the outline's coverage over the glyph picture grown by `margin`

    float Alpha(int x, int y) const {
        x -= x0;
        y -= y0;
        if (!glyphs || x < 0 || y < 0 || x >= glyphs->width() || y >= glyphs->height()) return 0.f;
        return float(glyphs->pixels()[size_t(y * glyphs->width() + x) * 4 + 3]) / 255.f;
    }
    float Edge(int x, int y) const {
        x -= x0 - margin;
        y -= y0 - margin;
        if (x < 0 || y < 0 || x >= ew || y >= eh) return 0.f;
        return edge[size_t(y * ew + x)];
    }
    // Every inked glyph pixel spreads its coverage round a ring of the outline's width.
    void Grow(int outline) {
        margin = outline + 1;
        const int gw = glyphs->width(), gh = glyphs->height();
        ew = gw + 2 * margin;
        eh = gh + 2 * margin;
        edge.assign(size_t(ew * eh), 0.f);
        std::vector<glm::ivec2> taps = {{0, 0}};
        for (int k = 0; k < 16; ++k) {
            const float ang = 2 * kPi * float(k) / 16.f;
            for (float r : {float(outline), 0.5f * float(outline)}) {
                const glm::ivec2 t{int(std::lround(std::cos(ang) * r)), int(std::lround(std::sin(ang) * r))};
                if (std::find(taps.begin(), taps.end(), t) == taps.end()) taps.push_back(t);
            }
        }
        const std::vector<uint8_t>& px = glyphs->pixels();
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x) {
                const float a = float(px[size_t(y * gw + x) * 4 + 3]) / 255.f;
                if (a <= 0) continue;
                for (const glm::ivec2 t : taps) {
                    float& e = edge[size_t((y + margin + t.y) * ew + x + margin + t.x)];
                    e = std::max(e, a);
                }
            }
    }
};

Lettering Letter(const std::string& words) {
    Lettering l;
    const int size = ComplimentArt::FontSize(words);
    l.glyphs =
        FontCache::Instance().Rasterize(words, size, true, 0, FontCache::Align::Center, /*share=*/false);
    if (l.glyphs) {
        l.x0 = (ComplimentArt::WIDTH - l.glyphs->width()) / 2;
        l.y0 = (ComplimentArt::HEIGHT - l.glyphs->height()) / 2 - 3;
        l.Grow(std::max(3, size / 11));
    }
    return l;
}

Color PaintBanner(const Palette& pal, bool rainbow, const Lettering& text, glm::vec2 p, float px) {
    constexpr float W = ComplimentArt::WIDTH, H = ComplimentArt::HEIGHT;
    const float ix = W / 2 + p.x / px, iy = H / 2 - p.y / px;  // pixel of this sample
    Color c = Color::Clear();
    // The ribbon's tails, folded behind the body at both ends, with a notch cut into their ends.
    const float ax = std::abs(p.x);
    const float tailTop = 0.28f - 0.12f * (ax - 2.9f), tailBottom = -0.74f - 0.12f * (ax - 2.9f);
    const float notch = 3.78f - 0.35f * (1.f - std::abs((p.y - (tailTop + tailBottom) / 2) / 0.51f));
    const float tail = std::max({2.9f - ax, ax - notch, p.y - tailTop, tailBottom - p.y});
    if (tail < px) {
        const Color t = Painter::Mix(Painter::Scale(pal.deep, 0.62f), pal.deep, (p.y - tailBottom) / 1.0f);
        c = Painter::Over(t.WithAlpha(Painter::Inside(tail, px)), c);
    }
    // The body: a rounded band, lighter at the top, with a pale rim and a gloss over its upper half.
    const float body = RoundBox(p - glm::vec2(0.f, 0.02f), {3.22f, 0.6f}, 0.34f);
    if (body < px) {
        const float v = std::clamp((p.y + 0.6f) / 1.2f, 0.f, 1.f);
        Color b = Painter::Mix(pal.deep, pal.light, v);
        if (rainbow) b = Painter::Mix(b, Painter::Hsv(0.5f + p.x * 0.12f, 0.55f, 1.f), 0.18f);
        const float rim = Painter::SmoothStep(-0.1f, -0.04f, body);
        b = Painter::Mix(b, Color{1.f, 0.97f, 0.86f, 1}, rim);
        const float gloss =
            Painter::SmoothStep(0.05f, 0.3f, p.y) * (1.f - Painter::SmoothStep(-0.2f, -0.1f, body));
        b = Painter::Mix(b, Color::White(), 0.22f * gloss);
        c = Painter::Over(b.WithAlpha(Painter::Inside(body, px)), c);
    }
    // Twinkles round the banner.
    static const glm::vec2 kTwinkles[] = {{-3.35f, 0.78f}, {3.45f, 0.7f}, {-2.7f, -0.86f}, {2.55f, 0.86f}};
    for (const glm::vec2 t : kTwinkles) {
        const float tw = Twinkle(p, t, 0.2f);
        if (tw > 0) c = Painter::Over(Color{1.f, 1.f, 0.85f, tw}, c);
    }
    // The words: a dark outline and a soft shadow under a white-to-gold fill.
    const int x = int(ix), y = int(iy);
    // The shadow lies 2 right and 5 down of the outline, so its box reaches that far beyond it.
    if (text.glyphs && x >= text.x0 - text.margin && x < text.x0 + text.glyphs->width() + text.margin + 2 &&
        y >= text.y0 - text.margin && y < text.y0 + text.glyphs->height() + text.margin + 5) {
        const float shadow = text.Edge(x - 2, y - 5);
        if (shadow > 0) c = Painter::Over(Color{0.f, 0.f, 0.05f, 0.45f * shadow}, c);
        const float edge = text.Edge(x, y);
        if (edge > 0) c = Painter::Over(Painter::Scale(pal.deep, 0.35f).WithAlpha(edge), c);
        const float fill = text.Alpha(x, y);
        if (fill > 0) {
            const float v = std::clamp((iy - float(text.y0)) / float(text.glyphs->height()), 0.f, 1.f);
            c = Painter::Over(
                Painter::Mix(Color::White(), Color{1.f, 0.86f, 0.36f, 1}, v * 1.3f - 0.2f).WithAlpha(fill),
                c);
        }
    }
    return c;
}

}  // namespace

int ComplimentArt::FontSize(const std::string& words) {
    FontCache& fonts = FontCache::Instance();
    auto fits = [&](int size) {
        return size <= MIN_FONT || fonts.TextWidth(words, size, true) <= TEXT_WIDTH;
    };
    const int widest = fonts.TextWidth(words, MAX_FONT, true);
    if (widest <= TEXT_WIDTH) return MAX_FONT;
    // Words grow about in step with the size, so the guess from the largest size is the answer or
    // a step from it: every size tried stays open in the font cache, so try few.
    int steps =
        widest > 0
            ? int(std::ceil(float(MAX_FONT) * (1.f - float(TEXT_WIDTH) / float(widest)) / float(FONT_STEP)))
            : 1;
    steps = std::clamp(steps, 1, (MAX_FONT - MIN_FONT - 1) / FONT_STEP + 1);
    auto sizeAt = [](int k) { return std::max(MIN_FONT, MAX_FONT - k * FONT_STEP); };
    while (!fits(sizeAt(steps))) ++steps;
    while (steps > 1 && fits(sizeAt(steps - 1))) --steps;
    return sizeAt(steps);
}

SpritePtr ComplimentArt::Banner(int type, const std::string& words) {
    static std::map<std::pair<int, std::string>, SpritePtr> made;
    SpritePtr& s = made[{type, words}];
    if (s) return s;
    const int k = type >= 0 && type < BANNERS ? type : 0;
    const Lettering text = Painter::PaintingEnabled() ? Letter(words) : Lettering{};
    const Palette pal = kPalettes[size_t(k)];
    const bool rainbow = k == BANNERS - 1;
    s = Painter::MakeSprite(
        Painter::Draw(
            WIDTH, HEIGHT, [&](glm::vec2 p, float px) { return PaintBanner(pal, rainbow, text, p, px); }, 1),
        PIXELS_PER_UNIT);
    return s;
}

SpritePtr ComplimentArt::Spark() {
    static SpritePtr s;
    if (!s)
        s = Painter::MakeSprite(Painter::Draw(
                                    88, 88,
                                    [](glm::vec2 p, float) {
                                        const float r = glm::length(p);
                                        const float glow = std::max(0.f, 1.f - r);
                                        const float star = Twinkle(p, {0.f, 0.f}, 1.f);
                                        Color c{1.f, 0.82f, 0.30f, glow * glow * 0.8f};
                                        return Painter::Over(Color{1.f, 1.f, 0.9f, star}, c);
                                    },
                                    2),
                                BallArt::PIXELS_PER_UNIT);
    return s;
}

SpritePtr ComplimentArt::ScoreBadge() {
    static SpritePtr s;
    if (!s)
        s = Painter::MakeSprite(
            Painter::Draw(
                120, 120,
                [](glm::vec2 p, float px) {
                    const float r = glm::length(p);
                    Color plate{0.08f, 0.06f, 0.16f, 0.75f * Painter::Inside(r - 1.f, px)};
                    // A gold five-pointed star: its radius swings between the points and the notches.
                    const float a = std::atan2(p.x, p.y);
                    const float swing = 0.5f + 0.5f * std::cos(5.f * a);
                    const float edge = r - (0.36f + 0.38f * std::pow(swing, 3.f));
                    const float lit = std::clamp(0.6f + 0.5f * (p.y - p.x), 0.f, 1.f);
                    const Color star =
                        Painter::Mix(Color{0.86f, 0.52f, 0.05f, 1}, Color{1.f, 0.94f, 0.5f, 1}, lit);
                    return Painter::Over(star.WithAlpha(Painter::Inside(edge, px * 1.5f)), plate);
                },
                2),
            BallArt::PIXELS_PER_UNIT);
    return s;
}

}  // namespace lumo
