#pragma once
#include "level/Item.h"

namespace lumo {

// A field item: when a shot hits it, the current ball becomes a bomb (after a refill or a swap that is
// running).
class ItemBomb : public Item {
public:
    ItemKind kind() const override { return ItemKind::Bomb; }
    void DoTask() override;
};

}  // namespace lumo
