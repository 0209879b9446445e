/*
 * Makes a surface in memory, puts a software renderer on it and attaches that renderer to the base
 * class, through which the drawing goes. A step that fails logs its reason and leaves the
 * constructor early, with no renderer attached.
 */
#include "platform/OffscreenBackend.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/SdlLibrary.h"

namespace lumo {

namespace {
const SdlLibrary& Sdl() {
    return SdlLibrary::Get();
}
}  // namespace

OffscreenBackend::OffscreenBackend(int width, int height) : width_(width), height_(height) {
    if (!Sdl().ok()) {
        Log::Error("Could not draw off-screen: " + Sdl().error());
        return;
    }
    // Without this SDL may route the frames through a CPU emulation of GL: slower, more memory.
    Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (width <= 0 || height <= 0) {
        Log::Error("An off-screen frame needs a positive size.");
        return;
    }
    surface_ = Sdl().CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("Could not create the off-screen surface: ") + Sdl().GetError());
        return;
    }
    SDL_Renderer* r = Sdl().CreateSoftwareRenderer(surface_);
    if (!r) {
        Log::Error(std::string("Could not create the software renderer: ") + Sdl().GetError());
        return;
    }
    Attach(r, /*linearFiltering=*/false, /*letterboxed=*/false);
}

OffscreenBackend::~OffscreenBackend() {
    // Detach comes first because a software renderer draws into the surface's memory, so the
    // surface has to outlive it.
    Detach();
    if (surface_) Sdl().FreeSurface(surface_);
}

void OffscreenBackend::Present() {
    // SDL may hold draw calls back in a batch; the flush carries them out, so the surface has the
    // whole frame.
    Sdl().RenderFlush(renderer());
}

}  // namespace lumo
