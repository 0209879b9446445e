#include "art/BackdropArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Painter.h"

namespace lumo {

SpritePtr BackdropArt::Background() {
    static SpritePtr s;
    if (s) return s;
    // Half the design resolution is plenty for a picture this soft.
    constexpr float kPpu = 50.f;
    const int w = int(WIDTH * kPpu), h = int(HEIGHT * kPpu);
    // The clouds change slowly: sample them on a coarse grid and interpolate.
    const int step = 8, gw = w / step + 2, gh = h / step + 2;
    const float unit = 2.f / float(std::min(w, h));
    std::vector<float> clouds(size_t(gw) * gh);
    // A run that paints nothing leaves the picture blank, so it needs no clouds either.
    if (Painter::PaintingEnabled())
        for (int gy = 0; gy < gh; ++gy)
            for (int gx = 0; gx < gw; ++gx) {
                const glm::vec2 p((float(gx * step) - 0.5f * float(w)) * unit,
                                  (0.5f * float(h) - float(gy * step)) * unit);
                clouds[size_t(gy) * gw + gx] =
                    Painter::ValueNoise(p * 1.6f, 3) * 0.6f + Painter::ValueNoise(p * 3.4f, 5) * 0.4f;
            }
    auto cloudAt = [&, w, h](glm::vec2 p) {
        const float fx = std::clamp((p.x / unit + 0.5f * float(w)) / float(step), 0.f, float(gw - 1) - 1e-3f);
        const float fy = std::clamp((0.5f * float(h) - p.y / unit) / float(step), 0.f, float(gh - 1) - 1e-3f);
        const int x0 = int(fx), y0 = int(fy);
        const float tx = fx - float(x0), ty = fy - float(y0);
        const float* row0 = &clouds[size_t(y0) * gw + x0];
        const float* row1 = row0 + gw;
        return (row0[0] + (row0[1] - row0[0]) * tx) * (1 - ty) + (row1[0] + (row1[1] - row1[0]) * tx) * ty;
    };
    ImagePtr img = Painter::Draw(
        w, h,
        [&](glm::vec2 p, float px) {
            // p: x in -1..1 across the width, y in -1.78..1.78 up the height.
            const float t = 0.5f + 0.5f * p.y / 1.78f;
            const Color bottom{0.035f, 0.075f, 0.115f, 1}, top{0.085f, 0.085f, 0.195f, 1};
            Color c = Painter::Mix(bottom, top, t);
            // Large soft clouds of colour so the field is not flat.
            const float cloud = cloudAt(p);
            c = Painter::Mix(c, Color{0.10f, 0.16f, 0.26f, 1}, 0.35f * cloud * cloud);
            // A faint diamond lattice.
            const float cell = 0.16f;
            const glm::vec2 d((p.x + p.y) / cell, (p.x - p.y) / cell);
            const float lx = std::abs(d.x - std::round(d.x)), ly = std::abs(d.y - std::round(d.y));
            const float line = std::max(Painter::Inside(lx * cell - 0.004f, px * 1.5f),
                                        Painter::Inside(ly * cell - 0.004f, px * 1.5f));
            c = Painter::Mix(c, Color{0.20f, 0.26f, 0.42f, 1}, 0.16f * line);
            // Dim stars here and there.
            const glm::vec2 g = p * 22.f;
            const int gx = int(std::floor(g.x)), gy = int(std::floor(g.y));
            if (Painter::Hash(gx, gy, 17) > 0.93f) {
                const glm::vec2 at(float(gx) + 0.2f + 0.6f * Painter::Hash(gx, gy, 18),
                                   float(gy) + 0.2f + 0.6f * Painter::Hash(gx, gy, 19));
                const float star = std::max(0.f, 1 - glm::length(g - at) / 0.18f);
                c = Painter::Mix(c, Color{0.55f, 0.62f, 0.80f, 1}, 0.45f * star * Painter::Hash(gx, gy, 20));
            }
            // Vignette.
            const float v = glm::length(p * glm::vec2(1.f, 0.56f));
            return Painter::Scale(c, 1.f - 0.35f * Painter::SmoothStep(0.6f, 1.4f, v));
        },
        1);
    s = Painter::MakeSprite(img, kPpu);
    return s;
}

}  // namespace lumo
