#pragma once
#include "platform/Component.h"

namespace lumo {

// On a scene the player leaves the game from: the back key asks whether to quit. While a dialog is
// open the key is that dialog's (it closes), so one press never closes one dialog and opens another.
class ExitGame : public Component {
public:
    void Update() override { AskOnBackKey(); }

    // Takes a back-key press made while no dialog is open and asks whether to quit (the quit
    // dialog, replacing nothing). False when there was no such press.
    static bool AskOnBackKey();
};

}  // namespace lumo
