#pragma once

namespace lumo {

// Field item settings of a level.
struct ItemConfig {
    int maxItems = 5;         // most items spawned in one level
    float randomCoef = 30;    // chance, in percent, that an eligible explosion spawns an item
    int minExplodeBalls = 4;  // fewest balls an explosion must destroy to spawn an item
    float gapTime = 11;       // seconds after an item spawn before the next may come
};

}  // namespace lumo
