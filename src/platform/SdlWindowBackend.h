#pragma once
#include <cstdint>
#include <string>

#include "platform/SdlRenderer.h"

struct SDL_Window;

namespace lumo {

// The game's window: portrait 9:16, resizable, the 1080 x 1920 canvas letterboxed inside it
// (SDL maps mouse positions back onto the canvas), vsync, desktop fullscreen on request.
class SdlWindowBackend : public SdlRenderer {
public:
    struct Options {
        std::string title = "Lumo";
        int width = 0;  // 0: fit the display's usable height
        int height = 0;
        bool vsync = true;
    };

    explicit SdlWindowBackend(const Options& options);
    SdlWindowBackend() : SdlWindowBackend(Options{}) {}
    ~SdlWindowBackend() override;

    // False when no window could be opened (no display, no video driver); the reason is in the log.
    bool ok() const { return window_ != nullptr && renderer() != nullptr; }
    SDL_Window* window() const { return window_; }
    uint32_t windowId() const;

    void ToggleFullscreen();
    bool fullscreen() const;

    static constexpr int kCanvasWidth = 1080;
    static constexpr int kCanvasHeight = 1920;

protected:
    void Present() override;

private:
    SDL_Window* window_ = nullptr;
    bool videoInitialized_ = false;
};

}  // namespace lumo
