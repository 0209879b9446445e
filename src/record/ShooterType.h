#pragma once
#include <cstdint>

namespace lumo {

// Aiming mode of the cannon, as a level record names it. The shooter keeps it as its `Type`.
enum class ShooterType : int32_t {
    Rotate = 0,  // the cannon stays in place and turns towards the touch point
    Up = 1,      // the cannon slides along a bar and fires straight up
    Down = 2,    // handled exactly as Up
};

}  // namespace lumo
