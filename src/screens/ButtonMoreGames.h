#pragma once
#include "screens/MyButton.h"

namespace lumo {

// Opens the developer's page of the store, with their other games. The scene shows it only when
// the page's address is set.
class ButtonMoreGames : public MyButton {
public:
    void OnButtonClick() override;
};

}  // namespace lumo
