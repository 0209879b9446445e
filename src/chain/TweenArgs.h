#pragma once
#include "platform/EaseType.h"
#include "platform/LoopType.h"

namespace lumo {

// How a mover travels between its points: speed in units per second, looping and easing.
struct TweenArgs {
    float speed = 0.7f;
    LoopType loopType = LoopType::none;
    EaseType easeType = EaseType::linear;
};

}  // namespace lumo
