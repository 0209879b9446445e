#pragma once

namespace lumo {

// Easing curves by the numbering level data uses (keep the values: records store the number).
enum class EaseType : int {
    easeInQuad = 0,
    easeOutQuad = 1,
    easeInOutQuad = 2,
    easeInCubic = 3,
    easeOutCubic = 4,
    easeInOutCubic = 5,
    easeInQuart = 6,
    easeOutQuart = 7,
    easeInOutQuart = 8,
    easeInQuint = 9,
    easeOutQuint = 10,
    easeInOutQuint = 11,
    easeInSine = 12,
    easeOutSine = 13,
    easeInOutSine = 14,
    easeInExpo = 15,
    easeOutExpo = 16,
    easeInOutExpo = 17,
    easeInCirc = 18,
    easeOutCirc = 19,
    easeInOutCirc = 20,
    linear = 21,
    spring = 22,
    easeInBounce = 23,
    easeOutBounce = 24,
    easeInOutBounce = 25,
    easeInBack = 26,
    easeOutBack = 27,
    easeInOutBack = 28,
    easeInElastic = 29,
    easeOutElastic = 30,
    easeInOutElastic = 31,
    punch = 32,
};

constexpr int kEaseTypeCount = 33;

// Eased progress for t in [0, 1] (t outside is clamped, NaN counts as 0). Every curve gives 0 at
// 0 and 1 at 1, except punch, which shakes towards the target and comes back to 0 at 1. Back,
// elastic and spring overshoot in between. A value outside the numbering eases linearly.
float Ease(EaseType type, float t);

}  // namespace lumo
