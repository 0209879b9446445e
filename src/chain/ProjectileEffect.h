#pragma once
#include <cstdint>

namespace lumo {

// What a boss's or a tower's shot does to what it touches.
enum class ProjectileEffect : int32_t {
    Stun,       // boss 2's fire: stuns the cannon; passes chain balls by
    Protect,    // boss 3's fire: coats a coloured chain ball with a protective layer, up to two
    Freeze,     // ice fire: coats a coloured chain ball with ice, up to three
    Lightning,  // a tower's lightning: freezes a rolling ball that has no ice yet; it is not used up
};

}  // namespace lumo
