#pragma once
#include <SDL.h>

#include <string>

#include "platform/LoadedLibrary.h"

namespace lumo::test {

// The SDL calls tests make beyond the game's own (pushing window events, resizing, asking SDL for
// the answer the game's own code must match), from the same library the game opens when needed.
class TestSdl {
public:
    static const TestSdl& Get() {
        static const TestSdl* const sdl = new TestSdl();
        return *sdl;
    }
    bool ok() const { return lib_.ok(); }
    // SDL's last error, or why the library is not there.
    std::string error() const { return ok() ? GetError() : lib_.error(); }

    decltype(&::SDL_free) free = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_GetKeyFromName) GetKeyFromName = nullptr;
    decltype(&::SDL_GetPrefPath) GetPrefPath = nullptr;
    decltype(&::SDL_PushEvent) PushEvent = nullptr;
    decltype(&::SDL_SetWindowSize) SetWindowSize = nullptr;

private:
    TestSdl() {
        lib_.Bind(free, "SDL_free");
        lib_.Bind(GetError, "SDL_GetError");
        lib_.Bind(GetKeyFromName, "SDL_GetKeyFromName");
        lib_.Bind(GetPrefPath, "SDL_GetPrefPath");
        lib_.Bind(PushEvent, "SDL_PushEvent");
        lib_.Bind(SetWindowSize, "SDL_SetWindowSize");
    }
    LoadedLibrary lib_{"libSDL2-2.0.so.0"};
};

}  // namespace lumo::test
