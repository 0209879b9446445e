#pragma once
#include "level/Item.h"

namespace lumo {

// A field item: when a shot hits it, the current ball becomes a colour changer (after a refill or a swap that
// is running).
class ItemColor : public Item {
public:
    ItemKind kind() const override { return ItemKind::Color; }
    void DoTask() override;
};

}  // namespace lumo
