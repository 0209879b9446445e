#include "screens/TabBehaviour.h"

#include "services/Sound.h"

namespace lumo {

void TabBehaviour::TabChanged(int i) {
    Sound::PlayButton(Sound::Button::Default);
    TabGroup::TabChanged(i);
}

}  // namespace lumo
