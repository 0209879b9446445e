#pragma once
#include "screens/DialogShow.h"
#include "screens/DialogType.h"
#include "screens/MyButton.h"

namespace lumo {

// Opens a dialog of its kind through the scene's dialog controller.
class ButtonOpenDialog : public MyButton {
public:
    DialogType dialogType = DialogType::Settings;
    DialogShow dialogShow = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING;

    void OnButtonClick() override;
};

}  // namespace lumo
