/*
 * Connects the language and close buttons and keeps the language buttons' faces in step with the
 * current language. A choice goes to Localization first, and the faces are then drawn from what it
 * reports, not from the button pressed.
 */
#include "screens/SettingsDialog.h"

#include "services/Localization.h"
#include "services/Sound.h"
#include "ui/Button.h"

namespace lumo {

void SettingsDialog::Start() {
    Dialog::Start();
    Ref<SettingsDialog> self(this);
    for (const LanguageButton& l : languages)
        if (Button* b = l.button.get())
            b->AddListener([self, code = l.code] {
                if (self) self->ChooseLanguage(code);
            });
    if (Button* b = closeButton.get())
        b->AddListener([self] {
            if (self) self->CloseClick();
        });
    ShowChosenLanguage();
}

void SettingsDialog::ChooseLanguage(const std::string& code) {
    if (!IsShowing()) return;
    Sound::PlayButton();
    Localization::SetLanguage(code);
    ShowChosenLanguage();
}

void SettingsDialog::CloseClick() {
    if (!IsShowing()) return;
    Sound::PlayButton();
    Close();
}

void SettingsDialog::ShowChosenLanguage() {
    // Read back from Localization, so a refused code leaves the old button marked.
    const std::string current = Localization::CurrentLanguage();
    for (const LanguageButton& l : languages)
        if (Button* b = l.button.get()) {
            const bool chosen = l.code == current;
            // Every button gets both its faces each time, which also clears the mark from the one
            // chosen before.
            b->SetNormalSprite(chosen ? chosenFace : otherFace);
            b->pressedSprite = chosen ? chosenPressedFace : otherPressedFace;
        }
}

}  // namespace lumo
