/*
 * Runs the OK callback, then closes the dialog.
 */
#include "screens/OkDialog.h"

#include "services/Sound.h"
#include "ui/Button.h"

namespace lumo {

void OkDialog::Start() {
    Dialog::Start();
    if (Button* b = okButton.get()) {
        Ref<OkDialog> self(this);
        b->AddListener([self] {
            if (self) self->OnOkClick();
        });
    }
}

void OkDialog::OnOkClick() {
    // A click that comes while the dialog is not showing runs no callback.
    if (!IsShowing()) return;
    Sound::PlayButton();
    if (onOkClick) onOkClick();
    Sound::PlayButton();
    Close();
}

}  // namespace lumo
