#pragma once
#include <functional>

#include "platform/EaseType.h"
#include "platform/LoopType.h"
#include "platform/ObjectId.h"

namespace lumo {

// How one tween runs. Duration: `speed` when it is set (anything but -1): distance / speed, the
// distance being the path length for moves, the size of the change for scales and values; else
// `time` in seconds. A zero, negative, NaN or infinite speed or time, or neither set, applies the
// end value at once and completes on the next tween step (such a tween never loops).
struct TweenParams {
    float time = -1;
    float speed = -1;
    EaseType ease = EaseType::easeOutSine;
    LoopType loop = LoopType::none;
    // Seconds of game time before the tween starts (negative or NaN counts as 0). The start value
    // is taken when it starts.
    float delay = 0;
    // Runs (delay included) on unscaled time, so it plays while the game is paused.
    bool unscaled = false;
    // Moves: points and targets are local positions (relative to the parent) instead of world.
    bool local = false;
    // Whose callbacks these are; when none, the target object. Callbacks are dropped once the
    // owner is gone; the tween itself goes on while its target lives.
    ObjectId owner;
    // At the end of the tween; with a loop type, at the end of every pass.
    std::function<void()> onComplete;
    // After each step: the value for value tweens, the eased progress (0 to 1) for the others.
    std::function<void(float)> onUpdate;
};

}  // namespace lumo
