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
    uint64_t uid_;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace lumo
