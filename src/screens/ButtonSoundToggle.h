#pragma once
#include "screens/TButton.h"

namespace lumo {

// Switches the sound effects on and off; it shows the stored setting.
class ButtonSoundToggle : public TButton {
public:
    void Start() override;
    void OnButtonClick() override;
};

}  // namespace lumo
