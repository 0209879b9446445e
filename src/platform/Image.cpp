#include "platform/Image.h"

#include <algorithm>

namespace lumo {

namespace {
uint64_t g_nextImageUid = 1;
}

Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), fill_(fill), uid_(g_nextImageUid++) {}

void Image::Make() const {
    made_ = true;
    pixels_.assign(size_t(width_) * height_ * 4, 0);
    // The pixels start clear; most pictures are made on a clear ground.
    if (fill_.A8() == 0 && fill_.R8() == 0 && fill_.G8() == 0 && fill_.B8() == 0) return;
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill_.R8();
        pixels_[i + 1] = fill_.G8();
        pixels_[i + 2] = fill_.B8();
        pixels_[i + 3] = fill_.A8();
    }
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    if (!made_) Make();
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!made_) Make();
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = c.R8();
    p[1] = c.G8();
    p[2] = c.B8();
    p[3] = c.A8();
    ++version_;
}

void Image::BlendPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Color d = GetPixel(x, y);
    float a = c.a + d.a * (1 - c.a);
    if (a <= 0) {
        SetPixel(x, y, Color::Clear());
        return;
    }
    Color o{(c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
            (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a};
    SetPixel(x, y, o);
}

}  // namespace lumo
