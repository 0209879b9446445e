/*
 * Turns a function of position into pixels, and supplies the hue, distance and noise helpers such
 * functions are built from. Draw, DrawRepeating and DrawOver all go through Render, which walks
 * the rows and calls Shade for the pixels it does not copy. The two switches and the picture
 * counter are shared by the whole program and consulted at the start of a Render, so a switch must
 * be set before the picture it should affect. The hue, distance and noise functions depend only on
 * their arguments.
 */
#include "art/Painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ParallelRows.h"

namespace lumo {

namespace {

bool g_painting = true;
bool g_shortcuts = true;
uint64_t g_pictures = 0;

// Shades one pixel: the average of ss x ss samples in premultiplied form.
Color Shade(const Painter::Shader& shader, int x, int y, int w, int h, float px,
            const std::vector<float>& offsets) {
    const int ss = int(offsets.size());
    float r = 0, g = 0, b = 0, a = 0;
    for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
            // Row 0 is the top, so y is flipped. In a 4 x 4 picture px is 0.5, and one sample at
            // offset 0.5 puts pixel (0, 0) at (-0.75, 0.75).
            const glm::vec2 p((float(x) + offsets[sx] - 0.5f * float(w)) * px,
                              (0.5f * float(h) - float(y) - offsets[sy]) * px);
            const Color c = shader(p, px);
            const float ca = std::clamp(c.a, 0.f, 1.f);
            r += std::clamp(c.r, 0.f, 1.f) * ca;
            g += std::clamp(c.g, 0.f, 1.f) * ca;
            b += std::clamp(c.b, 0.f, 1.f) * ca;
            a += ca;
        }
    if (a <= 0) return Color::Clear();
    const float k = 1.f / a;
    // Colour is divided by the summed alpha, not the sample count: two opaque red and two clear
    // samples give pure red at alpha 0.5, not a darkened red.
    return {r * k, g * k, b * k, a * (1.f / float(ss * ss))};
}

void Render(Image& image, const Painter::Shader& shader, int ss, bool over, Painter::Repeat repeat) {
    const int w = image.width(), h = image.height();
    // Counted before the early return, so blank pictures and layers drawn over a picture count
    // too.
    ++g_pictures;
    if (w <= 0 || h <= 0 || !g_painting) return;
    ss = std::max(ss, 1);
    const float half = 0.5f * float(std::min(w, h));
    const float px = 1.f / half;
    std::vector<float> offsets(ss);
    for (int i = 0; i < ss; ++i) offsets[i] = (float(i) + 0.5f) / float(ss);
    // Copied columns: [copyFrom, copyTo) take the pixel `period` columns back, already made.
    repeat.period = std::max(repeat.period, 1);
    repeat.from = std::clamp(repeat.from, 0, w);
    repeat.to = std::clamp(repeat.to, repeat.from, w);
    // With from 10, to 50 and period 8, columns 10 to 17 are shaded and 18 to 49 copied. A period
    // as long as the range leaves nothing to copy.
    int copyFrom = std::min(repeat.from + repeat.period, repeat.to), copyTo = repeat.to;
    // Blending over a picture needs each pixel's own backdrop, so nothing is copied then.
    if (!g_shortcuts || over) copyFrom = copyTo = w;
    const int shaded = w - (copyTo - copyFrom);
    std::vector<uint8_t>& out = image.mutablePixels();
    // A row writes and copies only within itself, so rows can be made in any order; the shader
    // must not rely on call order either.
    ParallelRows::Run(h, (long long)(shaded)*ss * ss, [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y) {
            uint8_t* row = &out[size_t(y) * w * 4];
            for (int x = 0; x < w; ++x) {
                uint8_t* d = &row[size_t(x) * 4];
                if (x >= copyFrom && x < copyTo) {
                    // Columns must run left to right: the source may itself be a copy made earlier
                    // in this row.
                    const uint8_t* s = d - size_t(repeat.period) * 4;
                    std::copy(s, s + 4, d);
                    continue;
                }
                Color c = Shade(shader, x, y, w, h, px, offsets);
                if (over) c = Painter::Over(c, Color::FromRgba8(d[0], d[1], d[2], d[3]));
                d[0] = c.R8();
                d[1] = c.G8();
                d[2] = c.B8();
                d[3] = c.A8();
            }
        }
    });
}

}  // namespace

void Painter::SetPaintingEnabled(bool enabled) {
    g_painting = enabled;
}
bool Painter::PaintingEnabled() {
    return g_painting;
}
void Painter::SetShortcutsEnabled(bool enabled) {
    g_shortcuts = enabled;
}
bool Painter::ShortcutsEnabled() {
    return g_shortcuts;
}
uint64_t Painter::PicturesMade() {
    return g_pictures;
}

ImagePtr Painter::Draw(int width, int height, const Shader& shader, int ss) {
    return DrawRepeating(width, height, shader, ss, {});
}

ImagePtr Painter::DrawRepeating(int width, int height, const Shader& shader, int ss, Repeat columns) {
    auto image = std::make_shared<Image>(width, height);
    Render(*image, shader, ss, false, columns);
    return image;
}

void Painter::DrawOver(Image& image, const Shader& shader, int ss) {
    Render(image, shader, ss, true, {});
}

SpritePtr Painter::MakeSprite(ImagePtr image, float pixelsPerUnit, glm::vec2 pivot) {
    auto s = std::make_shared<Sprite>();
    s->image = std::move(image);
    s->pixelsPerUnit = pixelsPerUnit;
    s->pivot = pivot;
    return s;
}

Color Painter::Hsv(float h, float s, float v, float a) {
    h = h - std::floor(h);
    const float k = h * 6.f;
    // A tiny negative hue can round up to exactly 1 after wrapping, giving 6 here; the remainder
    // brings it back to red.
    const int i = int(k) % 6;
    const float f = k - std::floor(k);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

float Painter::SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point between the ends; a segment of zero length is measured as
    // the point a.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::length(p - (a + t * ab));
}

float Painter::SegmentBoxDistance(glm::vec2 a, glm::vec2 b, glm::vec2 lo, glm::vec2 hi) {
    // The part of the segment inside the box, clipped slab by slab; none left means they are apart,
    // and then the nearest points are an end of the segment or a corner of the box.
    float t0 = 0.f, t1 = 1.f;
    const glm::vec2 ab = b - a;
    bool inside = true;
    for (int axis = 0; axis < 2 && inside; ++axis) {
        // A segment parallel to this slab would divide by zero; it is either within the slab for
        // its whole length or misses the box.
        if (ab[axis] == 0.f) {
            inside = a[axis] >= lo[axis] && a[axis] <= hi[axis];
            continue;
        }
        float u0 = (lo[axis] - a[axis]) / ab[axis], u1 = (hi[axis] - a[axis]) / ab[axis];
        // A segment running towards lower coordinates meets the hi side first.
        if (u0 > u1) std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
        inside = t0 <= t1;
    }
    if (inside) return 0.f;
    auto toBox = [&](glm::vec2 p) { return glm::length(p - glm::clamp(p, lo, hi)); };
    float d = std::min(toBox(a), toBox(b));
    for (const glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)})
        d = std::min(d, SegmentDistance(corner, a, b));
    return d;
}

float Painter::Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and overflow still give
    // repeatable values.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly; both 0 and 1 can occur.
    return float(h & 0xffffffu) / float(0xffffff);
}

float Painter::ValueNoise(glm::vec2 p, int seed) {
    // Floor, not truncation, keeps cells even below zero: -0.3 lies in cell -1 at fraction 0.7.
    const int x0 = int(std::floor(p.x)), y0 = int(std::floor(p.y));
    const float fx = p.x - float(x0), fy = p.y - float(y0);
    // The easing is flat at both ends, so no creases show along cell borders.
    const float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    const float a = Hash(x0, y0, seed), b = Hash(x0 + 1, y0, seed);
    const float c = Hash(x0, y0 + 1, seed), d = Hash(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * ux) + ((c + (d - c) * ux) - (a + (b - a) * ux)) * uy;
}

}  // namespace lumo
