#pragma once
#include "level/Item.h"

namespace lumo {

// A field item: when a shot hits it, both shooter balls become wild balls (after a refill or a swap that is
// running).
class ItemMultiColor : public Item {
public:
    ItemKind kind() const override { return ItemKind::MultiColor; }
    void DoTask() override;
};

}  // namespace lumo
