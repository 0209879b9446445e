#pragma once
#include "screens/MyButton.h"

namespace lumo {

// Opens the pause dialog in place of whatever dialog is open.
class ButtonPause : public MyButton {
public:
    void OnButtonClick() override;
};

}  // namespace lumo
