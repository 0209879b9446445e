#include "platform/OffscreenBackend.h"

#include <SDL.h>

#include "platform/Log.h"

namespace lumo {

OffscreenBackend::OffscreenBackend(int width, int height) : width_(width), height_(height) {
    // Without this SDL may route the frames through a CPU emulation of GL: slower, more memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (width <= 0 || height <= 0) {
        Log::Error("An off-screen frame needs a positive size.");
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("Could not create the off-screen surface: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
    if (!r) {
        Log::Error(std::string("Could not create the software renderer: ") + SDL_GetError());
        return;
    }
    Attach(r, /*linearFiltering=*/false, /*letterboxed=*/false);
}

OffscreenBackend::~OffscreenBackend() {
    Detach();
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenBackend::Present() {
    SDL_RenderFlush(renderer());
}

}  // namespace lumo
