#pragma once
#include <functional>
#include <string>

#include "platform/Ref.h"
#include "screens/YesNoDialog.h"

namespace lumo {

class Button;
class TButton;

// The pause menu of a level: switches for music and sound (they act at once), the map (the dialog's
// "yes"), continue (its "no"), replay and close. Play stops half a second after it opens and goes on
// again however it closes (the Dialog base); the switches are stored whichever way the player leaves.
class PauseDialog : public YesNoDialog {
public:
    // On: enabled. They show the stored settings when the menu starts.
    Ref<TButton> music, sound;
    Ref<Button> replayButton, closeButton;
    // Where the menu button goes (the level map), set by the template.
    std::string menuScene;

    // Where the advertising glue shows its interstitial as the menu opens; none until it exists.
    static std::function<void()> showInterstitial;

    PauseDialog() { pausesPlay = true; }

    void Start() override;
    // Stores the switches on every way out (the buttons, the back key, a dialog that replaces it).
    void Close() override;

    void MenuClick() { GotoMenu(); }
    // To the map at once (a fade would wait on a paused screen).
    void GotoMenu();
    void ContinueClick() {}
    // The level again from its start, through the fader.
    void ReplayClick();
    void SaveSetting();
    void CloseDialog();

    // Opens the pause menu over the level in place of the current dialog, unless the dialog with
    // the focus pauses play already (the menu itself, the shop, the continue offer). `atOnce`:
    // play stops now rather than after the menu's delay.
    static void Open(bool atOnce);
};

}  // namespace lumo
