#pragma once
#include <SDL.h>

#include <string>

#include "platform/LoadedLibrary.h"

namespace lumo {

// SDL2, opened the first time a window, an off-screen frame, a font, a picture file, a sound device
// or a browser page needs it: a headless run never loads it (nor the display and sound libraries it
// brings), which is most of what its start would cost. Only the calls the platform layer makes.
class SdlLibrary {
public:
    // Opens the library on the first call; it stays mapped to exit.
    static const SdlLibrary& Get();

    // False when the library did not load or lacks a call; error() says which.
    bool ok() const { return lib_.ok(); }
    std::string error() const { return "SDL2: " + lib_.error(); }

    decltype(&::SDL_AllocRW) AllocRW = nullptr;
    decltype(&::SDL_ConvertPixels) ConvertPixels = nullptr;
    decltype(&::SDL_ConvertSurfaceFormat) ConvertSurfaceFormat = nullptr;
    decltype(&::SDL_CreateRGBSurfaceWithFormat) CreateRGBSurfaceWithFormat = nullptr;
    decltype(&::SDL_CreateRGBSurfaceWithFormatFrom) CreateRGBSurfaceWithFormatFrom = nullptr;
    decltype(&::SDL_CreateRenderer) CreateRenderer = nullptr;
    decltype(&::SDL_CreateSoftwareRenderer) CreateSoftwareRenderer = nullptr;
    decltype(&::SDL_CreateTexture) CreateTexture = nullptr;
    decltype(&::SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&::SDL_DestroyRenderer) DestroyRenderer = nullptr;
    decltype(&::SDL_DestroyTexture) DestroyTexture = nullptr;
    decltype(&::SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&::SDL_FreeRW) FreeRW = nullptr;
    decltype(&::SDL_FreeSurface) FreeSurface = nullptr;
    decltype(&::SDL_GetDisplayUsableBounds) GetDisplayUsableBounds = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_GetHint) GetHint = nullptr;
    decltype(&::SDL_GetKeyFromName) GetKeyFromName = nullptr;
    decltype(&::SDL_GetRenderTarget) GetRenderTarget = nullptr;
    decltype(&::SDL_GetRendererInfo) GetRendererInfo = nullptr;
    decltype(&::SDL_GetRendererOutputSize) GetRendererOutputSize = nullptr;
    decltype(&::SDL_GetWindowFlags) GetWindowFlags = nullptr;
    decltype(&::SDL_GetWindowID) GetWindowID = nullptr;
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_LockSurface) LockSurface = nullptr;
    decltype(&::SDL_OpenURL) OpenURL = nullptr;
    decltype(&::SDL_PollEvent) PollEvent = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_RenderClear) RenderClear = nullptr;
    decltype(&::SDL_RenderCopy) RenderCopy = nullptr;
    decltype(&::SDL_RenderCopyExF) RenderCopyExF = nullptr;
    decltype(&::SDL_RenderCopyF) RenderCopyF = nullptr;
    decltype(&::SDL_RenderFillRect) RenderFillRect = nullptr;
    decltype(&::SDL_RenderFillRectF) RenderFillRectF = nullptr;
    decltype(&::SDL_RenderFlush) RenderFlush = nullptr;
    decltype(&::SDL_RenderGeometry) RenderGeometry = nullptr;
    decltype(&::SDL_RenderGetLogicalSize) RenderGetLogicalSize = nullptr;
    decltype(&::SDL_RenderGetScale) RenderGetScale = nullptr;
    decltype(&::SDL_RenderGetViewport) RenderGetViewport = nullptr;
    decltype(&::SDL_RenderPresent) RenderPresent = nullptr;
    decltype(&::SDL_RenderReadPixels) RenderReadPixels = nullptr;
    decltype(&::SDL_RenderSetLogicalSize) RenderSetLogicalSize = nullptr;
    decltype(&::SDL_RenderSetScale) RenderSetScale = nullptr;
    decltype(&::SDL_SetHint) SetHint = nullptr;
    decltype(&::SDL_SetRenderDrawBlendMode) SetRenderDrawBlendMode = nullptr;
    decltype(&::SDL_SetRenderDrawColor) SetRenderDrawColor = nullptr;
    decltype(&::SDL_SetRenderTarget) SetRenderTarget = nullptr;
    decltype(&::SDL_SetTextureAlphaMod) SetTextureAlphaMod = nullptr;
    decltype(&::SDL_SetTextureBlendMode) SetTextureBlendMode = nullptr;
    decltype(&::SDL_SetTextureColorMod) SetTextureColorMod = nullptr;
    decltype(&::SDL_SetTextureScaleMode) SetTextureScaleMode = nullptr;
    decltype(&::SDL_SetWindowFullscreen) SetWindowFullscreen = nullptr;
    decltype(&::SDL_SetWindowMinimumSize) SetWindowMinimumSize = nullptr;
    decltype(&::SDL_UnlockSurface) UnlockSurface = nullptr;
    decltype(&::SDL_UpdateTexture) UpdateTexture = nullptr;
    decltype(&::SDL_WasInit) WasInit = nullptr;

private:
    SdlLibrary();
    LoadedLibrary lib_;
};

}  // namespace lumo
