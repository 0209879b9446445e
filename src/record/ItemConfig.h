#pragma once
#include <vector>

#include "record/ItemKind.h"

namespace lumo {

// Field item settings of a level.
struct ItemConfig {
    int maxItems = 5;         // most items spawned in one level
    float randomCoef = 30;    // chance, in percent, that an eligible explosion spawns an item
    int minExplodeBalls = 4;  // fewest balls an explosion must destroy to spawn an item
    float gapTime = 11;       // seconds after an item spawn before the next may come

    // Ours: the kinds a spawn chooses from and their weights, one per kind (the record reader sees
    // that they pair up and that some weight is above 0). By default the six registry items, the
    // bomb rain five times rarer than each of the others.
    std::vector<ItemKind> items = {ItemKind::Backward, ItemKind::Pause,      ItemKind::Bomb,
                                   ItemKind::Color,    ItemKind::MultiColor, ItemKind::RainBomb};
    std::vector<float> weights = {100, 100, 100, 100, 100, 20};
};

}  // namespace lumo
