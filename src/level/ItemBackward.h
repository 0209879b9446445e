#pragma once
#include "level/Item.h"

namespace lumo {

// A field item: when a shot hits it, every chain rolls back.
class ItemBackward : public Item {
public:
    ItemKind kind() const override { return ItemKind::Backward; }
    void DoTask() override;
};

}  // namespace lumo
