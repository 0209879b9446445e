#pragma once
#include <cstdint>

namespace lumo {

// What a field item does when a shot hits it. The first six are the registry's item templates in
// their order; the coin item is one a level record may add to its list.
enum class ItemKind : int32_t {
    Backward = 0,    // every chain rolls back
    Pause = 1,       // every chain stops for a while
    Bomb = 2,        // the current ball becomes a bomb
    Color = 3,       // the current ball becomes a colour changer
    MultiColor = 4,  // both shooter balls become wild balls
    RainBomb = 5,    // a bomb rain starts
    Coin = 6,        // coins fly to the coin counter
};

constexpr int ITEM_KIND_COUNT = 7;

}  // namespace lumo
