/*
 * Turns a back-key press into the quit question.
 */
#include "screens/ExitGame.h"

#include "platform/Engine.h"
#include "screens/DialogController.h"

namespace lumo {

bool ExitGame::AskOnBackKey() {
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs || dialogs->IsDialogShowing() || !Engine::HasCurrent()) return false;
    // Asked last, so a press made while a dialog is open is not taken here.
    if (!Engine::Current().input().TakeBackDown()) return false;
    dialogs->ShowDialog(DialogType::QuitGame, DialogShow::REPLACE_CURRENT);
    return true;
}

}  // namespace lumo
