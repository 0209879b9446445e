#pragma once
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "screens/Dialog.h"

namespace lumo {

class Button;
class ButtonMusicToggle;
class ButtonSoundToggle;

// The settings: music and sound on or off (the toggles store their own setting at once), the
// language (the open screen relabels at once) and a close button; the back key closes it too.
class SettingsDialog : public Dialog {
public:
    // One button per language table; the chosen one wears the chosen face, the others the other.
    struct LanguageButton {
        std::string code;
        Ref<Button> button;
    };

    Ref<ButtonMusicToggle> musicToggle;
    Ref<ButtonSoundToggle> soundToggle;
    std::vector<LanguageButton> languages;
    Ref<Button> closeButton;
    // Each face with its pressed look.
    SpritePtr chosenFace, chosenPressedFace, otherFace, otherPressedFace;

    void Start() override;

    // Switches to the language (a code with no table changes nothing) with the click sound.
    void ChooseLanguage(const std::string& code);
    void CloseClick();
    // Marks the current language's button.
    void ShowChosenLanguage();
};

}  // namespace lumo
