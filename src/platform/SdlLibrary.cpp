/*
 * Opens the SDL2 shared library at run time and looks up the SDL functions that other code calls
 * through this object's pointers. The constructor does all the work, and Get runs it on first use
 * and then keeps handing out the same object. Callers test ok() before calling through a pointer,
 * as SdlEventSystem and ScriptedInputFile::KeyCode do.
 */
#include "platform/SdlLibrary.h"

namespace lumo {

// This is the run-time name of the library; on Linux the plain libSDL2.so usually comes only with
// the development package, which a player may not have. lib_ is initialised before the body runs,
// so the library has been opened by the first Bind.
SdlLibrary::SdlLibrary() : lib_{"libSDL2-2.0.so.0"} {
    // Each line pairs a pointer with its exported name. The name is a plain string the compiler
    // cannot check against SDL, so a misspelling shows up only at run time. Using another SDL
    // function through this class takes a new pointer member and a line here.
    lib_.Bind(AllocRW, "SDL_AllocRW");
    lib_.Bind(ConvertPixels, "SDL_ConvertPixels");
    lib_.Bind(ConvertSurfaceFormat, "SDL_ConvertSurfaceFormat");
    lib_.Bind(CreateRGBSurfaceWithFormat, "SDL_CreateRGBSurfaceWithFormat");
    lib_.Bind(CreateRGBSurfaceWithFormatFrom, "SDL_CreateRGBSurfaceWithFormatFrom");
    lib_.Bind(CreateRenderer, "SDL_CreateRenderer");
    lib_.Bind(CreateSoftwareRenderer, "SDL_CreateSoftwareRenderer");
    lib_.Bind(CreateTexture, "SDL_CreateTexture");
    lib_.Bind(CreateWindow, "SDL_CreateWindow");
    lib_.Bind(DestroyRenderer, "SDL_DestroyRenderer");
    lib_.Bind(DestroyTexture, "SDL_DestroyTexture");
    lib_.Bind(DestroyWindow, "SDL_DestroyWindow");
    lib_.Bind(FreeRW, "SDL_FreeRW");
    lib_.Bind(FreeSurface, "SDL_FreeSurface");
    lib_.Bind(GetDisplayUsableBounds, "SDL_GetDisplayUsableBounds");
    lib_.Bind(GetError, "SDL_GetError");
    lib_.Bind(GetHint, "SDL_GetHint");
    lib_.Bind(GetKeyFromName, "SDL_GetKeyFromName");
    lib_.Bind(GetRenderTarget, "SDL_GetRenderTarget");
    lib_.Bind(GetRendererInfo, "SDL_GetRendererInfo");
    lib_.Bind(GetRendererOutputSize, "SDL_GetRendererOutputSize");
    lib_.Bind(GetWindowFlags, "SDL_GetWindowFlags");
    lib_.Bind(GetWindowID, "SDL_GetWindowID");
    lib_.Bind(InitSubSystem, "SDL_InitSubSystem");
    lib_.Bind(LockSurface, "SDL_LockSurface");
    lib_.Bind(OpenURL, "SDL_OpenURL");
    lib_.Bind(PollEvent, "SDL_PollEvent");
    lib_.Bind(QuitSubSystem, "SDL_QuitSubSystem");
    lib_.Bind(RenderClear, "SDL_RenderClear");
    lib_.Bind(RenderCopy, "SDL_RenderCopy");
    lib_.Bind(RenderCopyExF, "SDL_RenderCopyExF");
    lib_.Bind(RenderCopyF, "SDL_RenderCopyF");
    lib_.Bind(RenderFillRect, "SDL_RenderFillRect");
    lib_.Bind(RenderFillRectF, "SDL_RenderFillRectF");
    lib_.Bind(RenderFlush, "SDL_RenderFlush");
    // SDL2 releases share one library file name, so an older install can open and still lack a
    // later function such as this one. Opening the file does not by itself show that each name
    // will be found.
    lib_.Bind(RenderGeometry, "SDL_RenderGeometry");
    lib_.Bind(RenderGetLogicalSize, "SDL_RenderGetLogicalSize");
    lib_.Bind(RenderGetScale, "SDL_RenderGetScale");
    lib_.Bind(RenderGetViewport, "SDL_RenderGetViewport");
    lib_.Bind(RenderPresent, "SDL_RenderPresent");
    lib_.Bind(RenderReadPixels, "SDL_RenderReadPixels");
    lib_.Bind(RenderSetLogicalSize, "SDL_RenderSetLogicalSize");
    lib_.Bind(RenderSetScale, "SDL_RenderSetScale");
    lib_.Bind(SetHint, "SDL_SetHint");
    lib_.Bind(SetRenderDrawBlendMode, "SDL_SetRenderDrawBlendMode");
    lib_.Bind(SetRenderDrawColor, "SDL_SetRenderDrawColor");
    lib_.Bind(SetRenderTarget, "SDL_SetRenderTarget");
    lib_.Bind(SetTextureAlphaMod, "SDL_SetTextureAlphaMod");
    lib_.Bind(SetTextureBlendMode, "SDL_SetTextureBlendMode");
    lib_.Bind(SetTextureColorMod, "SDL_SetTextureColorMod");
    lib_.Bind(SetTextureScaleMode, "SDL_SetTextureScaleMode");
    lib_.Bind(SetWindowFullscreen, "SDL_SetWindowFullscreen");
    lib_.Bind(SetWindowMinimumSize, "SDL_SetWindowMinimumSize");
    lib_.Bind(UnlockSurface, "SDL_UnlockSurface");
    lib_.Bind(UpdateTexture, "SDL_UpdateTexture");
    lib_.Bind(WasInit, "SDL_WasInit");
}

// The static local is built once, even if several threads make the first call together. That call
// pays for opening the library, which is why code that may not need SDL puts it off, as KeyCode
// does until its own table has failed.
const SdlLibrary& SdlLibrary::Get() {
    // Never destroyed: fonts and windows closed at exit still call through it.
    static const SdlLibrary* const library = new SdlLibrary();
    return *library;
}

}  // namespace lumo
