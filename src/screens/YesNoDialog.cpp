/*
 * Routes the two buttons to virtual answer methods, so a derived dialog can override an answer and
 * still be reached by the same listeners.
 */
#include "screens/YesNoDialog.h"

#include "services/Sound.h"
#include "ui/Button.h"

namespace lumo {

void YesNoDialog::Start() {
    Dialog::Start();
    Ref<YesNoDialog> self(this);
    if (Button* b = yesButton.get())
        b->AddListener([self] {
            if (self) self->OnYesClick();
        });
    if (Button* b = noButton.get())
        b->AddListener([self] {
            if (self) self->OnNoClick();
        });
}

void YesNoDialog::OnYesClick() {
    if (!IsShowing()) return;
    // The action runs before Close, so it still finds the dialog showing.
    if (onYesClick) onYesClick();
    Sound::PlayButton();
    Close();
}

void YesNoDialog::OnNoClick() {
    if (!IsShowing()) return;
    if (onNoClick) onNoClick();
    Sound::PlayButton();
    Close();
}

}  // namespace lumo
