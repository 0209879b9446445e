#pragma once
#include "screens/TButton.h"

namespace lumo {

// Switches the music on and off at once; it shows the stored setting.
class ButtonMusicToggle : public TButton {
public:
    void Start() override;
    void OnButtonClick() override;
};

}  // namespace lumo
