/*
 * Reloads the running scene, either at once or from the yes callback of a question. Without a
 * dialog controller the question is skipped and the reload happens straight away.
 */
#include "screens/ButtonReplay.h"

#include "platform/GameObject.h"
#include "screens/DialogController.h"
#include "screens/LocalizedText.h"
#include "screens/YesNoDialog.h"
#include "services/Localization.h"
#include "ui/Text.h"
#include "util/CUtils.h"

namespace lumo {

void ButtonReplay::OnButtonClick() {
    MyButton::OnButtonClick();
    DialogController* dialogs = DialogController::instance.get();
    if (!showConfirmDialog || !dialogs) {
        Replay();
        return;
    }
    // Copied so that the callback holds a plain value and does not depend on this button still
    // existing when the player answers.
    const bool fade = useScreenFader;
    dialogs->ShowYesNoDialog(
        "", Localization::Text(QUESTION_KEY), [fade] { CUtils::ReloadScene(fade); }, nullptr,
        DialogShow::STACK);
    // The question follows a language switch made while it is open.
    auto* question = dynamic_cast<YesNoDialog*>(dialogs->current());
    if (question && question->dialogType == DialogType::YesNo)
        if (Text* message = question->message.get())
            message->gameObject()->AddComponent<LocalizedText>(QUESTION_KEY);
}

void ButtonReplay::Replay() const {
    CUtils::ReloadScene(useScreenFader);
}

}  // namespace lumo
