#pragma once
#include "ui/TabGroup.h"

namespace lumo {

// The game's tabs: a tab change also plays the button sound.
class TabBehaviour : public TabGroup {
public:
    void TabChanged(int i) override;
};

}  // namespace lumo
