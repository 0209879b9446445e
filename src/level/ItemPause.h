#pragma once
#include "level/Item.h"

namespace lumo {

// A field item: when a shot hits it, every chain stops for a while.
class ItemPause : public Item {
public:
    ItemKind kind() const override { return ItemKind::Pause; }
    void DoTask() override;
};

}  // namespace lumo
