#pragma once
#include <cstdint>

namespace lumo {

// The booster a chain ball carries (a marker follows it on screen).
enum class BallBoosterType : int32_t {
    Rain = 0,
    Bomb = 1,
    MultiColor = 2,
    Color = 3,
    Backward = 4,
};

}  // namespace lumo
