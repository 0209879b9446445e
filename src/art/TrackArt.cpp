#include "art/TrackArt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "art/BallArt.h"
#include "art/Painter.h"

namespace lumo {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// The track's points without those that lie within `tolerance` of the straight piece past them:
// a track is sampled densely, and its straight stretches need only their ends to be painted.
std::vector<glm::vec2> Simplified(const std::vector<glm::vec3>& points, float tolerance) {
    constexpr size_t kLongestRun = 64;
    std::vector<glm::vec2> out;
    size_t anchor = 0;
    out.emplace_back(points.front());
    while (anchor + 1 < points.size()) {
        size_t end = anchor + 1;
        while (end + 1 < points.size() && end + 1 - anchor <= kLongestRun) {
            const glm::vec2 a(points[anchor]), b(points[end + 1]);
            bool straight = true;
            for (size_t k = anchor + 1; k <= end && straight; ++k)
                straight = Painter::SegmentDistance(glm::vec2(points[k]), a, b) <= tolerance;
            if (!straight) break;
            ++end;
        }
        out.emplace_back(points[end]);
        anchor = end;
    }
    return out;
}

}  // namespace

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

TrackArt::Groove TrackArt::PaintGroove(const std::vector<glm::vec3>& points, Color rim) {
    Groove out;
    if (points.empty()) return out;
    const float reach = RIM_WIDTH * 0.5f;
    const float pad = reach + 2.f / PIXELS_PER_UNIT;
    glm::vec2 lo(points.front()), hi(points.front());
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    const std::vector<glm::vec2> path = Simplified(points, 0.1f / PIXELS_PER_UNIT);
    lo -= pad;
    hi += pad;
    const int w = std::max(1, int(std::ceil((hi.x - lo.x) * PIXELS_PER_UNIT)));
    const int h = std::max(1, int(std::ceil((hi.y - lo.y) * PIXELS_PER_UNIT)));
    const float top = lo.y + float(h) / PIXELS_PER_UNIT;
    const float z = points.front().z;

    // The colour at each distance, in steps of a twentieth of a pixel: the rim, the dark band over
    // it and the middle line over both, each edge smoothed over one pixel.
    constexpr int kSteps = 20;
    const float px = 1.f / PIXELS_PER_UNIT;
    const Color groove = GrooveColor(), line = LineColor();
    std::vector<Color> shade(size_t(std::ceil(pad * PIXELS_PER_UNIT * kSteps)) + 1);
    for (size_t k = 0; k < shade.size(); ++k) {
        const float d = float(k) * px / kSteps;
        Color c = rim.WithAlpha(rim.a * Painter::Inside(d - reach, px));
        c = Painter::Over(groove.WithAlpha(groove.a * Painter::Inside(d - GROOVE_WIDTH * 0.5f, px)), c);
        shade[k] = Painter::Over(line.WithAlpha(line.a * Painter::Inside(d - LINE_WIDTH * 0.5f, px)), c);
    }

    // The tile box of pixel centres at tile (col, row), in the world.
    const int cols = (w + TILE_PIXELS - 1) / TILE_PIXELS, rows = (h + TILE_PIXELS - 1) / TILE_PIXELS;
    auto tileBox = [&](int col, int row, glm::vec2& boxLo, glm::vec2& boxHi) {
        const int tx = col * TILE_PIXELS, ty = row * TILE_PIXELS;
        const int tw = std::min(TILE_PIXELS, w - tx), th = std::min(TILE_PIXELS, h - ty);
        boxLo = {lo.x + (float(tx) + 0.5f) * px, top - (float(ty + th) - 0.5f) * px};
        boxHi = {lo.x + (float(tx + tw) - 0.5f) * px, top - (float(ty) + 0.5f) * px};
    };
    // The tiles some piece of the track comes within reach of; the others stay empty and are left
    // out. Each piece looks only at the tiles round its own box.
    std::vector<char> reached(size_t(cols) * size_t(rows), 0);
    for (size_t i = 0; i < path.size(); ++i) {
        const glm::vec2 a = path[i], b = path[std::min(i + 1, path.size() - 1)];
        const int c0 =
            std::max(0, int(std::floor((std::min(a.x, b.x) - pad - lo.x) * PIXELS_PER_UNIT)) / TILE_PIXELS);
        const int c1 = std::min(
            cols - 1, int(std::floor((std::max(a.x, b.x) + pad - lo.x) * PIXELS_PER_UNIT)) / TILE_PIXELS);
        const int r0 =
            std::max(0, int(std::floor((top - std::max(a.y, b.y) - pad) * PIXELS_PER_UNIT)) / TILE_PIXELS);
        const int r1 = std::min(
            rows - 1, int(std::floor((top - std::min(a.y, b.y) + pad) * PIXELS_PER_UNIT)) / TILE_PIXELS);
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col) {
                char& r = reached[size_t(row) * size_t(cols) + size_t(col)];
                if (r) continue;
                glm::vec2 boxLo, boxHi;
                tileBox(col, row, boxLo, boxHi);
                r = Painter::SegmentBoxDistance(a, b, boxLo, boxHi) < pad;
            }
    }

    std::vector<float> nearest;
    for (int ty = 0; ty < h; ty += TILE_PIXELS) {
        for (int tx = 0; tx < w; tx += TILE_PIXELS) {
            const int tw = std::min(TILE_PIXELS, w - tx), th = std::min(TILE_PIXELS, h - ty);
            const glm::vec2 first(lo.x + (float(tx) + 0.5f) * px, top - (float(ty) + 0.5f) * px);
            if (!reached[size_t(ty / TILE_PIXELS) * size_t(cols) + size_t(tx / TILE_PIXELS)]) continue;
            auto image = std::make_shared<Image>(tw, th);
            Tile& tile = out.tiles.emplace_back();
            tile.sprite = Painter::MakeSprite(image, PIXELS_PER_UNIT);
            tile.centre = glm::vec3(lo.x + (float(tx) + float(tw) * 0.5f) * px,
                                    top - (float(ty) + float(th) * 0.5f) * px, z);
            if (!Painter::PaintingEnabled()) continue;

            // The distance of every pixel centre to the nearest piece of the track, found piece by
            // piece over the pixels of the tile each piece can reach.
            nearest.assign(size_t(tw) * size_t(th), pad * pad);
            for (size_t i = 0; i < path.size(); ++i) {
                const glm::vec2 a = path[i], b = path[std::min(i + 1, path.size() - 1)];
                const glm::vec2 ab = b - a;
                const float len2 = glm::dot(ab, ab);
                const int x0 =
                    std::max(0, int(std::floor((std::min(a.x, b.x) - pad - first.x) * PIXELS_PER_UNIT)));
                const int x1 =
                    std::min(tw - 1, int(std::ceil((std::max(a.x, b.x) + pad - first.x) * PIXELS_PER_UNIT)));
                const int y0 =
                    std::max(0, int(std::floor((first.y - std::max(a.y, b.y) - pad) * PIXELS_PER_UNIT)));
                const int y1 =
                    std::min(th - 1, int(std::ceil((first.y - std::min(a.y, b.y) + pad) * PIXELS_PER_UNIT)));
                for (int y = y0; y <= y1; ++y) {
                    const float wy = top - (float(ty + y) + 0.5f) / PIXELS_PER_UNIT;
                    float* row = &nearest[size_t(y) * size_t(tw)];
                    for (int x = x0; x <= x1; ++x) {
                        const glm::vec2 q(lo.x + (float(tx + x) + 0.5f) / PIXELS_PER_UNIT, wy);
                        const float t = len2 > 0 ? std::clamp(glm::dot(q - a, ab) / len2, 0.f, 1.f) : 0.f;
                        const glm::vec2 d = q - (a + t * ab);
                        row[x] = std::min(row[x], glm::dot(d, d));
                    }
                }
            }
            std::vector<uint8_t>& pixels = image->mutablePixels();
            for (size_t i = 0; i < nearest.size(); ++i) {
                if (nearest[i] >= pad * pad) continue;
                const size_t k = size_t(std::sqrt(nearest[i]) * PIXELS_PER_UNIT * kSteps + 0.5f);
                if (k >= shade.size()) continue;
                const Color& c = shade[k];
                uint8_t* d = &pixels[i * 4];
                d[0] = c.R8();
                d[1] = c.G8();
                d[2] = c.B8();
                d[3] = c.A8();
            }
        }
    }
    return out;
}

}  // namespace lumo
