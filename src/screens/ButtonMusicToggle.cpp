#include "screens/ButtonMusicToggle.h"

#include "services/Music.h"
#include "services/Sound.h"

namespace lumo {

void ButtonMusicToggle::Start() {
    TButton::Start();
    SetIsOn(Music::IsEnabled());
}

void ButtonMusicToggle::OnButtonClick() {
    TButton::OnButtonClick();
    Music::SetEnabled(IsOn(), true);
    Sound::PlayButton(Sound::Button::Default);
}

}  // namespace lumo
