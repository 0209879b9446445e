#include "screens/ButtonPause.h"

#include "screens/DialogController.h"

namespace lumo {

void ButtonPause::OnButtonClick() {
    MyButton::OnButtonClick();
    if (DialogController* dialogs = DialogController::instance.get())
        dialogs->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}

}  // namespace lumo
