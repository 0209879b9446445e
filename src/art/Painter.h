#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Sprite.h"

namespace lumo {

// Draws pictures described as functions of the point: a shader gets the sample point in picture
// units (origin at the centre, y up, the shorter side spanning -1..1) and returns a straight-alpha
// colour. Each pixel averages ss x ss samples in premultiplied form, so hard shader edges come out
// anti-aliased; shaders may also soften their own edges with `px`, the width of one pixel in
// picture units.
class Painter {
public:
    using Shader = std::function<Color(glm::vec2 p, float px)>;

    // Columns [from, to) whose pixels come round every `period` columns (a panel's straight middle
    // is the same column over and over): only the first period is shaded, the rest copied.
    struct Repeat {
        int from = 0, to = 0, period = 1;
    };

    static ImagePtr Draw(int width, int height, const Shader& shader, int ss = 2);
    static ImagePtr DrawRepeating(int width, int height, const Shader& shader, int ss, Repeat columns);
    // With shortcuts off every pixel is shaded, as the picture is defined: the reference the
    // shortcuts are held to.
    static void SetShortcutsEnabled(bool enabled);
    static bool ShortcutsEnabled();
    // Pictures made so far (painted, or left blank with painting off): a screen that made its pictures
    // while it loaded makes none while it is used.
    static uint64_t PicturesMade();
    // A run that never shows a picture (headless play, benchmarks) switches painting off: pictures
    // keep their sizes but stay blank, which saves most of the start-up time.
    static void SetPaintingEnabled(bool enabled);
    static bool PaintingEnabled();
    // Source-over of another layer onto an existing picture.
    static void DrawOver(Image& image, const Shader& shader, int ss = 2);
    static SpritePtr MakeSprite(ImagePtr image, float pixelsPerUnit, glm::vec2 pivot = {0.5f, 0.5f});

    // Source-over of straight-alpha colours. Shaders call it many times a sample, so it lives here
    // where it can be inlined, and an opaque or clear top skips the blend.
    static Color Over(Color top, Color bottom) {
        if (top.a >= 1.f) return {top.r, top.g, top.b, 1.f};
        if (top.a <= 0.f) return bottom.a > 0.f ? bottom : Color::Clear();
        const float a = top.a + bottom.a * (1 - top.a);
        const float k = bottom.a * (1 - top.a);
        const float inv = 1.f / a;
        return {(top.r * top.a + bottom.r * k) * inv, (top.g * top.a + bottom.g * k) * inv,
                (top.b * top.a + bottom.b * k) * inv, a};
    }
    // Coverage of "distance < 0" for a signed distance, smoothed over one pixel.
    static float Inside(float signedDistance, float px) {
        return std::clamp(0.5f - signedDistance / px, 0.f, 1.f);
    }
    static float SmoothStep(float e0, float e1, float x) {
        if (e0 == e1) return x < e0 ? 0.f : 1.f;
        const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
        return t * t * (3 - 2 * t);
    }
    // Hue in turns (0..1, wraps), saturation and value 0..1.
    static Color Hsv(float h, float s, float v, float a = 1.f);
    static Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
    static Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f)); }

    // Distance from p to the segment a-b.
    static float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);
    // Distance from the segment a-b to the box [lo, hi] (0 when they touch).
    static float SegmentBoxDistance(glm::vec2 a, glm::vec2 b, glm::vec2 lo, glm::vec2 hi);
    // Small deterministic hash noise in 0..1 for patterns (no global random state).
    static float Hash(int x, int y, int seed = 0);
    // Smooth value noise in 0..1 over the plane (lattice spacing 1).
    static float ValueNoise(glm::vec2 p, int seed = 0);
};

}  // namespace lumo
