/*
 * Binds the TTF_ functions to member pointers at run time. Get() builds the one shared instance on
 * its first call and returns that same one afterwards. The pointers start as nullptr, so ok() has
 * to be true before a call goes through them.
 */
#include "platform/SdlTtfLibrary.h"

namespace lumo {

SdlTtfLibrary::SdlTtfLibrary() : lib_{"libSDL2_ttf-2.0.so.0"} {
    lib_.Bind(CloseFont, "TTF_CloseFont");
    lib_.Bind(FontHeight, "TTF_FontHeight");
    lib_.Bind(FontLineSkip, "TTF_FontLineSkip");
    lib_.Bind(GlyphIsProvided32, "TTF_GlyphIsProvided32");
    lib_.Bind(Init, "TTF_Init");
    lib_.Bind(OpenFont, "TTF_OpenFont");
    lib_.Bind(Quit, "TTF_Quit");
    lib_.Bind(RenderUTF8_Blended_Wrapped, "TTF_RenderUTF8_Blended_Wrapped");
    lib_.Bind(SetFontSize, "TTF_SetFontSize");
    lib_.Bind(SetFontWrappedAlign, "TTF_SetFontWrappedAlign");
    lib_.Bind(SizeUTF8, "TTF_SizeUTF8");
}

const SdlTtfLibrary& SdlTtfLibrary::Get() {
    // Never destroyed: what is closed at exit still calls through it.
    static const SdlTtfLibrary* const library = new SdlTtfLibrary();
    return *library;
}

}  // namespace lumo
