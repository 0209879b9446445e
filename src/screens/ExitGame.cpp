#include "screens/ExitGame.h"

#include "platform/Engine.h"
#include "screens/DialogController.h"

namespace lumo {

void ExitGame::Update() {
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs || dialogs->IsDialogShowing() || !Engine::HasCurrent()) return;
    if (Engine::Current().input().TakeBackDown())
        dialogs->ShowDialog(DialogType::QuitGame, DialogShow::REPLACE_CURRENT);
}

}  // namespace lumo
