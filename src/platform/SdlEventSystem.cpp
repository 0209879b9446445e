/*
 * Drains SDL's event queue once per frame and turns the events it knows into calls on the engine's
 * Input, the window or the engine itself; the rest are dropped. OnFrame does the polling, while
 * Handle maps a single event and can be called with one directly. The state carried from one event
 * to the next is paused_, the last focus state reported to the engine.
 */
#include "platform/SdlEventSystem.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/SdlLibrary.h"
#include "platform/SdlWindowBackend.h"

namespace lumo {

void SdlEventSystem::OnFrame(Engine& engine) {
    // Events come only from an open window, which has loaded the library.
    const SdlLibrary& sdl = SdlLibrary::Get();
    // PollEvent is a pointer into the loaded library, so it must not be called when loading
    // failed.
    if (!sdl.ok()) return;
    SDL_Event e;
    while (sdl.PollEvent(&e)) Handle(engine, e);
}

void SdlEventSystem::Handle(Engine& engine, const SDL_Event& e) {
    Input& in = engine.input();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                in.PushPointerDown({float(e.button.x), float(e.button.y)});
            // Only the press is passed on, and without a position; the button-up case below looks
            // at the left button alone.
            if (e.button.button == SDL_BUTTON_RIGHT) in.PushSecondaryDown();
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) in.PushPointerUp({float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            in.PushPointerMove({float(e.motion.x), float(e.motion.y)});
            break;
        case SDL_MOUSEWHEEL: {
            // Scroll views read the wheel; "natural" scrolling reports the direction flipped.
            const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            // A purely sideways scroll has y at 0 and pushes nothing.
            if (notches != 0) in.PushWheel(float(notches));
            break;
        }
        case SDL_KEYDOWN: {
            // SDL repeats key-down while a key is held. Skipping the repeats makes one press count
            // once; otherwise holding F11 would keep flipping fullscreen.
            if (e.key.repeat) break;
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
                in.PushBack();
            } else if (Input::Key key; Input::FromKeyCode(k, key)) {
                in.PushKeyDown(key);
            } else if (k == SDLK_F11 ||
                       ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))) {
                // The window is null when the system was built without one; the key then does
                // nothing.
                if (window_) window_->ToggleFullscreen();
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                bool pause = e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
                // Minimising also loses focus: tell the game once per change.
                if (pause != paused_) {
                    // Lost, lost, gained therefore reaches the engine as one pause and one resume.
                    paused_ = pause;
                    engine.SetApplicationPaused(pause);
                }
            }
            break;
        case SDL_QUIT:
            engine.Quit();
            break;
        default:
            break;
    }
}

}  // namespace lumo
