#pragma once
#include "screens/MyButton.h"

namespace lumo {

// Takes the player to the game's page in the store to rate it; from then on the game counts as
// rated and the map no longer offers it. The scene shows it only when the page's address is set.
class ButtonRate : public MyButton {
public:
    void OnButtonClick() override;
};

}  // namespace lumo
