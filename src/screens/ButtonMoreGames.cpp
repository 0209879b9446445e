/*
 * Gives the shared button click, then opens the developer's store page.
 */
#include "screens/ButtonMoreGames.h"

#include "services/StorePage.h"

namespace lumo {

void ButtonMoreGames::OnButtonClick() {
    MyButton::OnButtonClick();
    StorePage::OpenDeveloperPage();
}

}  // namespace lumo
