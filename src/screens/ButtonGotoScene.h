#pragma once
#include <string>

#include "screens/MyButton.h"

namespace lumo {

// Goes to another scene when clicked and, with useKeyCode, when its key goes down while no dialog
// is open (a dialog keeps the keys: the back key then closes the dialog instead).
class ButtonGotoScene : public MyButton {
public:
    // The keys a button can listen to.
    static constexpr int BACK_KEY = 27;  // Escape, the back key
    static constexpr int SPACE_KEY = 32;

    std::string sceneName;
    bool useScreenFader = true;
    bool useKeyCode = false;
    int keyCode = 0;

    void Update() override;
    void OnButtonClick() override;
};

}  // namespace lumo
