#include "platform/SdlWindowBackend.h"

#include <SDL.h>
#include <strings.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/SdlLibrary.h"

namespace lumo {

namespace {

const SdlLibrary& Sdl() {
    return SdlLibrary::Get();
}

// A 9:16 window that fits the display's usable area with a little room to spare.
void FitToDisplay(int& w, int& h) {
    w = 540;
    h = 960;
    SDL_Rect usable;
    if (Sdl().GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    h = std::max(320, int(usable.h * 0.9));
    w = h * 9 / 16;
    if (w > usable.w) {
        w = std::max(180, int(usable.w * 0.9));
        h = w * 16 / 9;
    }
}

}  // namespace

SdlWindowBackend::SdlWindowBackend(const Options& options) {
    if (!Sdl().ok()) {
        Log::Error("Could not start the video system: " + Sdl().error());
        return;
    }
    if (Sdl().InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Could not start the video system: ") + Sdl().GetError());
        return;
    }
    videoInitialized_ = true;
    // The software renderer would otherwise present through a CPU emulation of GL: slower, and about
    // three times the memory. The hint counts when the window's surface is made, so it is set before
    // the window when software was asked for, and again before falling back to it.
    const char* driver = Sdl().GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && strcasecmp(driver, "software") == 0) Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int w = options.width, h = options.height;
    if (w <= 0 || h <= 0) FitToDisplay(w, h);
    window_ = Sdl().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("Could not open the window: ") + Sdl().GetError());
        return;
    }
    Sdl().SetWindowMinimumSize(window_, 180, 320);
    uint32_t flags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* r = Sdl().CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | flags);
    // A driver named in SDL_RENDER_DRIVER is made whatever the flags ask, so the software renderer
    // can come back from this call too: it gets the software drawing (nearest sampling, halved copies).
    SDL_RendererInfo info{};
    bool gpu = r && Sdl().GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    if (!r) {
        Log::Warn(std::string("No accelerated renderer, drawing in software: ") + Sdl().GetError());
        Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = Sdl().CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Error(std::string("Could not create a renderer for the window: ") + Sdl().GetError());
        return;
    }
    Attach(r, /*linearFiltering=*/gpu, /*letterboxed=*/true);
    // The engine refits the canvas every frame; this one holds until the first.
    const glm::ivec2 out = outputSize();
    SetCanvasSize(Screen::CanvasFor(out.x, out.y));
}

SdlWindowBackend::~SdlWindowBackend() {
    Detach();
    if (window_) Sdl().DestroyWindow(window_);
    if (videoInitialized_) Sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

uint32_t SdlWindowBackend::windowId() const {
    return window_ ? Sdl().GetWindowID(window_) : 0;
}

bool SdlWindowBackend::fullscreen() const {
    return window_ &&
           (Sdl().GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindowBackend::ToggleFullscreen() {
    if (!window_) return;
    if (Sdl().SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warn(std::string("Could not switch fullscreen: ") + Sdl().GetError());
}

void SdlWindowBackend::Present() {
    Sdl().RenderPresent(renderer());
    if (presented_) return;
    presented_ = true;
    if (onFirstPresent) onFirstPresent();
}

}  // namespace lumo
