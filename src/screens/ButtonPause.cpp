#include "screens/ButtonPause.h"

#include "level/MainController.h"
#include "screens/DialogController.h"

namespace lumo {

void ButtonPause::OnButtonClick() {
    MyButton::OnButtonClick();
    // In a level the button does what the back key does in play: nothing once the level has ended.
    if (MainController* level = MainController::instance.get()) {
        level->OnBackKey();
        return;
    }
    if (DialogController* dialogs = DialogController::instance.get())
        dialogs->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}

}  // namespace lumo
