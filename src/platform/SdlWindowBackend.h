#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/SdlRenderer.h"

struct SDL_Window;

namespace lumo {

// The game's window: portrait 9:16 unless told a size, resizable, vsync, desktop fullscreen on request.
// The canvas follows the window's shape within the range Screen allows, with bars beyond it; SDL maps
// mouse positions back onto the canvas.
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

    // Called once, right after the first frame is on screen.
    std::function<void()> onFirstPresent;

protected:
    void Present() override;

private:
    SDL_Window* window_ = nullptr;
    bool videoInitialized_ = false;
    bool presented_ = false;
};

}  // namespace lumo
