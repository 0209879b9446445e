/*
 * Wires the pause menu's buttons and stores the music and sound switches as it closes. Start hands
 * menu and continue to the base dialog's yes and no callbacks, so the base plays the click and
 * closes after them. Replay and close get their own listeners and do both themselves. All four
 * routes meet in Close, which writes the switches.
 */
#include "screens/PauseDialog.h"

#include "chain/ChainContext.h"
#include "level/MainController.h"
#include "screens/DialogController.h"
#include "screens/TButton.h"
#include "services/Music.h"
#include "services/Sound.h"
#include "ui/Button.h"
#include "util/CUtils.h"

namespace lumo {

std::function<void()> PauseDialog::showInterstitial;

void PauseDialog::Start() {
    YesNoDialog::Start();
    Ref<PauseDialog> self(this);
    // The callbacks test self before use, as they can be called when the dialog is already gone.
    onYesClick = [self] {
        if (self) self->MenuClick();
    };
    onNoClick = [self] {
        if (self) self->ContinueClick();
    };
    if (Button* b = replayButton.get())
        b->AddListener([self] {
            if (self) self->ReplayClick();
        });
    if (Button* b = closeButton.get())
        b->AddListener([self] {
            if (self) self->CloseDialog();
        });
    if (showInterstitial) showInterstitial();
}

void PauseDialog::Close() {
    // Must come before the base Close, while IsShowing still holds; a second Close then stores
    // nothing.
    if (IsShowing()) SaveSetting();
    YesNoDialog::Close();
}

void PauseDialog::GotoMenu() {
    CUtils::LoadScene(menuScene, false);
}

void PauseDialog::ReplayClick() {
    if (!IsShowing()) return;
    // A level restarts through its controller; with no controller the whole scene is loaded again.
    if (MainController* mc = MainController::instance.get())
        mc->Retry();
    else
        CUtils::ReloadScene();
    Sound::PlayButton();
    Close();
}

void PauseDialog::SaveSetting() {
    // A switch that is not set leaves its stored setting as it was.
    if (TButton* t = music.get()) Music::SetEnabled(t->IsOn(), true);
    if (TButton* t = sound.get()) Sound::SetEnabled(t->IsOn());
}

void PauseDialog::CloseDialog() {
    if (!IsShowing()) return;
    Sound::PlayButton();
    Close();
}

void PauseDialog::Open(bool atOnce) {
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs) return;
    const Dialog* current = dialogs->current();
    if (!current || !current->pausesPlay) dialogs->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    // Only with a pausing dialog up to let play go on again.
    current = dialogs->current();
    // The dialog is read again after ShowDialog, so play is stopped only if a pausing dialog
    // really came up.
    if (atOnce && current && current->pausesPlay)
        if (ChainContext* level = ChainContext::Current()) level->pauseGame = true;
}

}  // namespace lumo
