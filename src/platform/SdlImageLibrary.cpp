#include "platform/SdlImageLibrary.h"

namespace lumo {

SdlImageLibrary::SdlImageLibrary() : lib_{"libSDL2_image-2.0.so.0"} {
    lib_.Bind(Load, "IMG_Load");
    lib_.Bind(SavePNG_RW, "IMG_SavePNG_RW");
}

const SdlImageLibrary& SdlImageLibrary::Get() {
    // Never destroyed: what is closed at exit still calls through it.
    static const SdlImageLibrary* const library = new SdlImageLibrary();
    return *library;
}

}  // namespace lumo
