#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "screens/DialogType.h"
#include "util/Event.h"

namespace lumo {

class Text;

// The base of every dialog: a component on the dialog's root object (a UiElement, pushed on the
// scene's modal stack while the dialog is open). It pops in when shown and, with a closing time,
// pops out before it goes; all on unscaled time, so it moves while play is paused.
// The dialog controller makes, stacks and closes dialogs; a dialog tells it when it has closed.
class Dialog : public Component {
public:
    // What the back key does to the dialog while it has the focus.
    enum class BackKey {
        Close,   // closes it
        Ignore,  // leaves it open (the level-end dialog)
    };
    // A pausing dialog stops the chains this long after it starts.
    static constexpr float PAUSE_DELAY = 0.5f;
    static constexpr float SHOWING_SECONDS = 0.25f;

    // The object that pops in and out; the root when none is set.
    Ref<GameObject> panel;
    // How long the closing motion runs before the dialog goes; 0 closes at once.
    float hidingSeconds = 0.2f;
    // Optional texts.
    Ref<Text> title, message;

    DialogType dialogType = DialogType::Ok;
    BackKey backKey = BackKey::Close;
    // True for the dialogs that freeze play while they are open (pause menu, shop, continue offer).
    bool pausesPlay = false;

    Event<Dialog*> onDialogOpened, onDialogClosed;
    // After the dialog is gone.
    Event<> onDialogCompleteClosed;

    // The base start-up; a subclass's Start runs this first.
    void Start() override;

    // Marks the dialog showing and pops it in (when it is not moving already).
    virtual void Show();
    // Closes a showing dialog: the closing motion, then it goes. Closing one not showing does nothing.
    virtual void Close();
    // Takes it out of view while another dialog is stacked over it.
    void Hide();
    // The back key reached the dialog while it had the focus: closes it unless its kind ignores it.
    // A pausing dialog lets play go on again, and a pause still pending does not come.
    virtual void OnBackKey();

    bool IsShowing() const { return isShowing_; }
    // Not in the middle of a pop-in or pop-out.
    bool IsIdle() const;

protected:
    virtual void OnDialogCompleteClosed();
    // Raises the closed event, then the dialog goes.
    void DoClose();

private:
    GameObject* motionTarget() const;

    bool isShowing_ = false;
    bool AnotherPausingDialogOpen() const;
    uint64_t completeClosedHandler_ = 0;
};

}  // namespace lumo
