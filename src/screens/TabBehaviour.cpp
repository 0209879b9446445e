/*
 * Plays the click only for an index that has a button or a content, but passes every index on to
 * TabGroup.
 */
#include "screens/TabBehaviour.h"

#include <algorithm>

#include "services/Sound.h"

namespace lumo {

void TabBehaviour::TabChanged(int i) {
    // With 3 buttons and 4 contents, index 3 clicks while -1 and 4 are silent.
    const int tabs = int(std::max(tabButtons.size(), tabContents.size()));
    if (i >= 0 && i < tabs) Sound::PlayButton(Sound::Button::Default);
    TabGroup::TabChanged(i);
}

}  // namespace lumo
