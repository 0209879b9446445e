#pragma once
#include "level/Item.h"

namespace lumo {

// A field item: when a shot hits it, coins fly from it to the coin counter. A reward to see; it
// changes no stored value.
class ItemCoin : public Item {
public:
    ItemKind kind() const override { return ItemKind::Coin; }
    void DoTask() override;
};

}  // namespace lumo
