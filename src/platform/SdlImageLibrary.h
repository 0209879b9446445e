#pragma once
#include <SDL_image.h>

#include <string>

#include "platform/LoadedLibrary.h"

namespace lumo {

// SDL2_image, opened the first time a picture file is read or written (ImageFile); it needs SDL2 as
// well.
class SdlImageLibrary {
public:
    // Opens the library on the first call; it stays mapped to exit.
    static const SdlImageLibrary& Get();

    // False when the library did not load or lacks a call; error() says which.
    bool ok() const { return lib_.ok(); }
    std::string error() const { return "SDL2_image: " + lib_.error(); }

    decltype(&::IMG_Load) Load = nullptr;
    decltype(&::IMG_SavePNG_RW) SavePNG_RW = nullptr;

private:
    SdlImageLibrary();
    LoadedLibrary lib_;
};

}  // namespace lumo
