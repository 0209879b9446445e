/*
 * Adds the store page or the postponed offer to the base dialog's answers.
 */
#include "screens/RateDialog.h"

#include "progress/Utils.h"
#include "services/StorePage.h"

namespace lumo {

void RateDialog::OnYesClick() {
    // The base makes the same test but returns nothing, so without this one a press during closing
    // would open the page again.
    if (!IsShowing()) return;
    YesNoDialog::OnYesClick();
    StorePage::RateGame();
}

void RateDialog::OnNoClick() {
    if (!IsShowing()) return;
    YesNoDialog::OnNoClick();
    Korvane::Utils::SetAskRateTime();
}

}  // namespace lumo
