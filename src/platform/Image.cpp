#include "platform/Image.h"

#include <algorithm>

namespace lumo {

namespace {
uint64_t g_nextImageUid = 1;
std::vector<uint64_t> g_gone;
}  // namespace

Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), fill_(fill), uid_(g_nextImageUid++) {}

Image::~Image() {
    // Only pictures that were ever shown can have textures; the others are not worth a note.
    // With no backend taking the notes (headless), they are dropped now and then.
    if (g_gone.size() >= 4096) g_gone.clear();
    if (made_) g_gone.push_back(uid_);
}

std::vector<uint64_t> Image::TakeGone() {
    std::vector<uint64_t> out;
    out.swap(g_gone);
    return out;
}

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

Image::Core Image::FindOpaqueCore(const uint8_t* rgba, int w, int h) {
    Core none;
    if (!rgba || w <= 0 || h <= 0 || w * h < CORE_MIN_PIXELS) return none;
    auto opaque = [&](int x, int y) { return rgba[(size_t(y) * w + x) * 4 + 3] == 255; };
    const int cx = w / 2, cy = h / 2;
    if (!opaque(cx, cy)) return none;
    // The opaque run through the middle each way, then in from the corners until they are opaque
    // too (a rounded plate), then every pixel checked.
    int x0 = cx, x1 = cx + 1, y0 = cy, y1 = cy + 1;
    while (x0 > 0 && opaque(x0 - 1, cy)) --x0;
    while (x1 < w && opaque(x1, cy)) ++x1;
    while (y0 > 0 && opaque(cx, y0 - 1)) --y0;
    while (y1 < h && opaque(cx, y1)) ++y1;
    while (x1 - x0 > 2 && y1 - y0 > 2 &&
           !(opaque(x0, y0) && opaque(x1 - 1, y0) && opaque(x0, y1 - 1) && opaque(x1 - 1, y1 - 1))) {
        ++x0, ++y0, --x1, --y1;
    }
    if (3 * (x1 - x0) * (y1 - y0) < w * h) return none;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!opaque(x, y)) return none;
    return {x0, y0, x1, y1};
}

Image::Core Image::OpaqueCore() const {
    if (!made_) return {};
    if (coreVersion_ != version_) {
        core_ = FindOpaqueCore(pixels_.data(), width_, height_);
        coreVersion_ = version_;
    }
    return core_;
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
