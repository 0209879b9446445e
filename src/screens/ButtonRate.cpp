/*
 * Gives the shared click, then leaves the rating to StorePage.
 */
#include "screens/ButtonRate.h"

#include "services/StorePage.h"

namespace lumo {

void ButtonRate::OnButtonClick() {
    MyButton::OnButtonClick();
    StorePage::RateGame();
}

}  // namespace lumo
