#include "platform/Input.h"

#include <utility>

namespace lumo {

void Input::BeginFrame() {
    pressed_ = released_ = back_ = backTaken_ = false;
    secondary_ = std::exchange(secondaryQueued_, false);
    keys_ = std::exchange(keysQueued_, 0u);
    wheel_ = std::exchange(wheelQueued_, 0.f);
    while (!events_.empty()) {
        const Event e = events_.front();
        if (e.kind == Event::Kind::Down) {
            if (pressed_ || released_) break;  // a second press waits for the next frame
            position_ = e.position;
            pressed_ = held_ = true;
        } else if (e.kind == Event::Kind::Up) {
            if (pressed_ || released_) break;  // the press keeps its frame; release on the next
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

void Input::Reset() {
    events_.clear();
    pressed_ = held_ = released_ = back_ = backTaken_ = false;
    secondaryQueued_ = secondary_ = false;
    keysQueued_ = keys_ = 0;
    wheelQueued_ = wheel_ = 0;
    captured_ = false;
}

}  // namespace lumo
