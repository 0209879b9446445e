/*
 * Gives the shared click, then passes its two settings to the dialog controller when there is one.
 */
#include "screens/ButtonOpenDialog.h"

#include "screens/DialogController.h"

namespace lumo {

void ButtonOpenDialog::OnButtonClick() {
    MyButton::OnButtonClick();
    if (DialogController* dialogs = DialogController::instance.get())
        dialogs->ShowDialog(dialogType, dialogShow);
}

}  // namespace lumo
