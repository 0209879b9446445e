#pragma once
#include "platform/SdlRenderer.h"

struct SDL_Surface;

namespace lumo {

// Frames drawn by SDL's software renderer into a picture in memory: screenshots and headless
// frames that need pixels. Needs no display and no video driver.
class OffscreenBackend : public SdlRenderer {
public:
    explicit OffscreenBackend(int width = 1080, int height = 1920);
    ~OffscreenBackend() override;

    // False when the surface or the renderer could not be made (the reason went to the log);
    // drawing then does nothing and ReadPixels gives nullptr.
    bool ok() const { return renderer() != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The last frame as RGBA.
    ImagePtr ReadPixels() override { return ReadTarget(); }

protected:
    void Present() override;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
};

}  // namespace lumo
