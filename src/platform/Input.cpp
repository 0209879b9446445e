/*
 * Turns input queued between frames into the state of one frame. BeginFrame replays pointer and
 * back events in order and stops before a second press or release would share the frame; what
 * remains waits, later moves included. Secondary, key and wheel input is taken whole each frame,
 * outside that order.
 */
#include "platform/Input.h"

#include <SDL_keycode.h>

#include <utility>

namespace lumo {

void Input::BeginFrame() {
    pressed_ = released_ = back_ = backTaken_ = false;
    secondary_ = std::exchange(secondaryQueued_, false);
    keys_ = std::exchange(keysQueued_, 0u);
    wheel_ = std::exchange(wheelQueued_, 0.f);
    // Down, Up, Down queued together take three frames: press, release, press.
    while (!events_.empty()) {
        const Event e = events_.front();
        if (e.kind == Event::Kind::Down) {
            if (pressed_ || released_) break;  // a second press waits for the next frame
            position_ = e.position;
            pressed_ = held_ = true;
        } else if (e.kind == Event::Kind::Up) {
            if (pressed_ || released_) break;  // the press keeps its frame; release on the next
            // An Up with no press held, such as one arriving after Reset, is dropped.
            if (held_) {
                position_ = e.position;
                released_ = true;
                held_ = false;
            }
        } else if (e.kind == Event::Kind::Move) {
            position_ = e.position;
        } else {
            back_ = true;
        }
        events_.pop_front();
    }
}

// Clears queued and current input alike, but position_ keeps its last value.
void Input::Reset() {
    events_.clear();
    pressed_ = held_ = released_ = back_ = backTaken_ = false;
    secondaryQueued_ = secondary_ = false;
    keysQueued_ = keys_ = 0;
    wheelQueued_ = wheel_ = 0;
    captured_ = false;
}

// Keypad digits count as the main row's; out is untouched when the result is false.
bool Input::FromKeyCode(int keyCode, Key& out) {
    switch (keyCode) {
        case SDLK_SPACE:
            out = Key::Space;
            return true;
        case SDLK_1:
        case SDLK_KP_1:
            out = Key::Num1;
            return true;
        case SDLK_2:
        case SDLK_KP_2:
            out = Key::Num2;
            return true;
        case SDLK_3:
        case SDLK_KP_3:
            out = Key::Num3;
            return true;
        case SDLK_4:
        case SDLK_KP_4:
            out = Key::Num4;
            return true;
        case SDLK_5:
        case SDLK_KP_5:
            out = Key::Num5;
            return true;
        case SDLK_u:
            out = Key::U;
            return true;
        default:
            return false;
    }
}

}  // namespace lumo
