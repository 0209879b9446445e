#include "screens/ButtonSoundToggle.h"

#include "services/Sound.h"

namespace lumo {

void ButtonSoundToggle::Start() {
    TButton::Start();
    SetIsOn(Sound::IsEnabled());
}

void ButtonSoundToggle::OnButtonClick() {
    TButton::OnButtonClick();
    Sound::SetEnabled(IsOn());
    // Heard only when sound was just switched on: the click before the change was the muted one.
    Sound::PlayButton(Sound::Button::Default);
}

}  // namespace lumo
