#pragma once
#include <cstdint>
#include <functional>

namespace lumo {

class GameObject;

// The UI's stock animations, all on unscaled time so they play while the game is paused.
class UiMotion {
public:
    // Grows the object from `fromScale` to its full size (ease-out back). Returns the tween id.
    static uint64_t PopIn(GameObject* o, float seconds = 0.25f, float fromScale = 0.7f);
    // Shrinks it to `toScale` (ease-in back), then runs `done` (dropped if the object is gone).
    static uint64_t PopOut(GameObject* o, float seconds = 0.2f, float toScale = 0.7f,
                           std::function<void()> done = nullptr);
};

}  // namespace lumo
