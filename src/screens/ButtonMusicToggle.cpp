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
    // A second click after the change, as the sound toggle gives: the switch answers once the
    // music has changed (the sound setting is not touched, so both clicks are heard).
    Sound::PlayButton(Sound::Button::Default);
}

}  // namespace lumo
