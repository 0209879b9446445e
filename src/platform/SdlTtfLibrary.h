#pragma once
#include <SDL_ttf.h>

#include <string>

#include "platform/LoadedLibrary.h"

namespace lumo {

// SDL2_ttf, opened the first time a text is measured or drawn (FontCache); it needs SDL2 as well.
class SdlTtfLibrary {
public:
    // Opens the library on the first call; it stays mapped to exit.
    static const SdlTtfLibrary& Get();

    // False when the library did not load or lacks a call; error() says which.
    bool ok() const { return lib_.ok(); }
    std::string error() const { return "SDL2_ttf: " + lib_.error(); }

    decltype(&::TTF_CloseFont) CloseFont = nullptr;
    decltype(&::TTF_FontHeight) FontHeight = nullptr;
    decltype(&::TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&::TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
    decltype(&::TTF_Init) Init = nullptr;
    decltype(&::TTF_OpenFont) OpenFont = nullptr;
    decltype(&::TTF_Quit) Quit = nullptr;
    decltype(&::TTF_SetFontSize) SetFontSize = nullptr;
    decltype(&::TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped = nullptr;
    decltype(&::TTF_SetFontWrappedAlign) SetFontWrappedAlign = nullptr;
    decltype(&::TTF_SizeUTF8) SizeUTF8 = nullptr;

private:
    SdlTtfLibrary();
    LoadedLibrary lib_;
};

}  // namespace lumo
