/*
 * Turns a click, or a key polled each frame, into one scene change: both end in OnButtonClick.
 */
#include "screens/ButtonGotoScene.h"

#include "platform/Engine.h"
#include "screens/DialogController.h"
#include "util/CUtils.h"

namespace lumo {

void ButtonGotoScene::Update() {
    if (!useKeyCode || !Engine::HasCurrent()) return;
    // This check comes before TakeBackDown, so a back press stays with the dialog that is open.
    if (DialogController* dialogs = DialogController::instance.get(); dialogs && dialogs->IsDialogShowing())
        return;
    Input& input = Engine::Current().input();
    bool pressed = false;
    if (keyCode == BACK_KEY)
        pressed = input.TakeBackDown();
    else if (keyCode == SPACE_KEY)
        pressed = input.GetKeyDown(Input::Key::Space);
    if (pressed) OnButtonClick();
}

void ButtonGotoScene::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::LoadScene(sceneName, useScreenFader);
}

}  // namespace lumo
