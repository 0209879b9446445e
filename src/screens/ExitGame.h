#pragma once
#include "platform/Component.h"

namespace lumo {

// On a scene the player leaves the game from: the back key asks whether to quit. While a dialog is
// open the key is that dialog's (it closes), so one press never closes one dialog and opens another.
class ExitGame : public Component {
public:
    void Update() override;
};

}  // namespace lumo
