/*
 * Stores a colour as four floats and converts it to and from 8-bit channels. Multiplying, Lerp and
 * WithAlpha do not clamp, so results may leave 0..1; only the 8-bit getters bring them back into
 * range.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace lumo {

// Linear 0..1 colour with alpha, as sprites, labels and UI images take it.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    uint8_t R8() const { return To8(r); }
    uint8_t G8() const { return To8(g); }
    uint8_t B8() const { return To8(b); }
    uint8_t A8() const { return To8(a); }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // A t outside 0..1 extrapolates past x or y.
    static Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    friend bool operator==(const Color&, const Color&) = default;

private:
    // The cast truncates, so adding 0.5 rounds to nearest: 0.5 gives 128.
    static uint8_t To8(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
};

}  // namespace lumo
