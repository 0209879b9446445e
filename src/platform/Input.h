#pragma once
#include <deque>
#include <glm/glm.hpp>
#include <utility>

namespace lumo {

// The primary pointer and the back key, as the game reads them during a frame.
// Backends (the SDL window, a script, the autoplayer) push raw events; BeginFrame latches them so
// that "pressed" and "released" hold for exactly one frame. Positions are in screen pixels of the
// design canvas (the window is letterboxed onto it).
class Input {
public:
    struct Event {
        enum class Kind { Move, Down, Up, Back } kind;
        glm::vec2 position{0.f};
    };

    void PushPointerMove(glm::vec2 p) { events_.push_back({Event::Kind::Move, p}); }
    void PushPointerDown(glm::vec2 p) { events_.push_back({Event::Kind::Down, p}); }
    void PushPointerUp(glm::vec2 p) { events_.push_back({Event::Kind::Up, p}); }
    void PushBack() { events_.push_back({Event::Kind::Back, {}}); }

    // The secondary button (right mouse button) and a few keys: only "went down this frame" is kept.
    // Num1 .. Num5 are the digit keys (top row or keypad), U the letter.
    enum class Key { Space, Num1, Num2, Num3, Num4, Num5, U };
    // The key an SDL key code stands for in the game; false for one the game does not use.
    static bool FromKeyCode(int keyCode, Key& out);
    void PushSecondaryDown() { secondaryQueued_ = true; }
    void PushKeyDown(Key k) { keysQueued_ |= KeyBit(k); }
    // Mouse wheel notches, positive away from the player (scrolls up); summed over the frame.
    void PushWheel(float notches) { wheelQueued_ += notches; }

    // Applies the queued events: at most one press and one release take effect per frame, so a
    // press and release pushed together still give one frame with the pointer down.
    void BeginFrame();

    bool GetPointerDown() const { return pressed_; }  // went down this frame
    bool GetPointer() const { return held_; }         // is down
    bool GetPointerUp() const { return released_; }   // went up this frame
    bool GetBackDown() const { return back_; }
    // The back key has one owner per frame: the first caller this frame that acts on a press takes
    // it and gets true, every later caller false. So one press never both closes a dialog and opens
    // another, whatever order the components run in.
    bool TakeBackDown() { return back_ && !std::exchange(backTaken_, true); }
    bool GetSecondaryDown() const { return secondary_; }
    bool GetKeyDown(Key k) const { return (keys_ & KeyBit(k)) != 0; }
    glm::vec2 pointerPosition() const { return position_; }
    float GetWheel() const { return wheel_; }
    // Set by the UI before Update while it holds the pointer (a modal is open, or the press began
    // on a widget): gameplay then treats the pointer as over the UI and takes no press from it.
    bool pointerCaptured() const { return captured_; }
    void SetPointerCaptured(bool captured) { captured_ = captured; }
    void Reset();

private:
    std::deque<Event> events_;
    glm::vec2 position_{0.f};
    bool pressed_ = false, held_ = false, released_ = false, back_ = false, backTaken_ = false;
    static unsigned KeyBit(Key k) { return 1u << unsigned(k); }
    bool secondaryQueued_ = false, secondary_ = false;
    unsigned keysQueued_ = 0, keys_ = 0;
    float wheelQueued_ = 0, wheel_ = 0;
    bool captured_ = false;
};

}  // namespace lumo
