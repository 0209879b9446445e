#pragma once

namespace lumo {

// The kinds of dialog. The value is also the index of the kind's template in the dialog
// controller's template list.
enum class DialogType : int {
    QuitGame = 0,
    Pause = 1,
    Settings = 2,
    YesNo = 3,
    Ok = 4,
    Shop = 5,
    InviteFriends = 6,
    // On the home scene a quit question with a promoted game; on the level scene the continue offer.
    PromoteQuit = 7,
    Complete = 8,
    Rate = 9,
};

constexpr int kDialogTypeCount = 10;

}  // namespace lumo
