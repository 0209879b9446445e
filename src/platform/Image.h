#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"

namespace lumo {

// An RGBA8 picture in memory (straight alpha, rows top to bottom). The game's art is drawn into
// these by code; render backends upload them on first use and again when `version` changes.
// The pixels are made on first access: a headless run that never paints or shows a picture never
// pays for its memory.
class Image {
public:
    Image(int width, int height, Color fill = Color::Clear());
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // The uids of pictures let go since the last call (render backends free their textures, which
    // could never be drawn again). Main thread only.
    static std::vector<uint64_t> TakeGone();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const {
        if (!made_) Make();
        return pixels_;
    }
    std::vector<uint8_t>& mutablePixels() {
        if (!made_) Make();
        ++version_;
        return pixels_;
    }
    // Whether the pixels exist yet (a picture nobody has painted, drawn or read has none).
    bool allocated() const { return made_; }
    uint64_t version() const { return version_; }
    uint64_t uid() const { return uid_; }

    // The opaque middle of a big picture: a rectangle of pixels [x0, x1) x [y0, y1) that are all
    // fully opaque, through the middle, most of the picture (else empty). Drawing can copy it
    // without blending, and what it covers need not be drawn under it.
    struct Core {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    static constexpr int CORE_MIN_PIXELS = 256 * 256;
    static Core FindOpaqueCore(const uint8_t* rgba, int width, int height);
    // This picture's, worked out once per version; empty for a picture with no pixels yet.
    Core OpaqueCore() const;

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);  // outside the picture: ignored
    // Source-over blend of c onto the pixel.
    void BlendPixel(int x, int y, Color c);

    std::string name;

private:
    void Make() const;

    int width_, height_;
    Color fill_;
    mutable bool made_ = false;
    mutable std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    mutable uint64_t coreVersion_ = 0;
    mutable Core core_;
    uint64_t uid_;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace lumo
