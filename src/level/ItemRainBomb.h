#pragma once
#include "level/Item.h"

namespace lumo {

// A field item: when a shot hits it, a bomb rain starts; it runs on the registry, so it outlives the item.
class ItemRainBomb : public Item {
public:
    ItemKind kind() const override { return ItemKind::RainBomb; }
    void DoTask() override;
};

}  // namespace lumo
