#pragma once
#include "screens/YesNoDialog.h"

namespace lumo {

// "Quit the game?": yes ends the application, no only closes.
class QuitGameDialog : public YesNoDialog {
public:
    void Start() override;
    static void Quit();
};

}  // namespace lumo
