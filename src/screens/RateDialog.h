#pragma once
#include "screens/YesNoDialog.h"

namespace lumo {

// The offer to rate the game, made from the map. Yes: the game's store page opens and the offer is
// never made again. No: it is not made again for a while (MapController::RATE_ASK_INTERVAL).
class RateDialog : public YesNoDialog {
public:
    RateDialog() { dialogType = DialogType::Rate; }

    void OnYesClick() override;
    void OnNoClick() override;
    // Dismissed with the back key, the offer waits as after a "no", rather than coming back at the
    // next visit of the map.
    void OnBackKey() override { OnNoClick(); }
};

}  // namespace lumo
