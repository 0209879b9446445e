/*
 * Carries a dialog from its pop-in to its removal and freezes play meanwhile if it is a pausing
 * one. Show marks it showing; Close clears that mark, lifts the pause and reaches DoClose, either
 * at once or after the closing motion. DoClose raises the events through which the controller
 * learns that the dialog is going.
 */
#include "screens/Dialog.h"

#include "chain/ChainContext.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "screens/DialogController.h"
#include "ui/ModalStack.h"
#include "ui/UiMotion.h"

namespace lumo {

namespace {

void SetPlayPaused(bool paused) {
    if (ChainContext* level = ChainContext::Current()) level->pauseGame = paused;
}

}  // namespace

bool Dialog::AnotherPausingDialogOpen() const {
    DialogController* controller = DialogController::instance.get();
    if (!controller) return false;
    for (Dialog* d : controller->dialogs())
        if (d != this && d->pausesPlay && d->IsShowing()) return true;
    return false;
}

void Dialog::Start() {
    Ref<Dialog> self(this);
    completeClosedHandler_ = onDialogCompleteClosed.Add([self] {
        if (self) self->OnDialogCompleteClosed();
    });
    if (pausesPlay) InvokeUnscaled("PauseOn", PAUSE_DELAY, [] { SetPlayPaused(true); });
}

GameObject* Dialog::motionTarget() const {
    GameObject* p = panel.get();
    return p ? p : gameObject();
}

bool Dialog::IsIdle() const {
    return !Tween::IsTweening(motionTarget());
}

void Dialog::Show() {
    // Marked showing even when caught mid-motion: otherwise it could never be closed.
    const bool wasShowing = isShowing_;
    isShowing_ = true;
    // The mark is read before it is set, so showing an open dialog again does not replay the
    // motion, though it still raises the opened event.
    if (!wasShowing && IsIdle()) UiMotion::PopIn(motionTarget(), SHOWING_SECONDS);
    onDialogOpened.Invoke(this);
}

void Dialog::Close() {
    if (!isShowing_) return;
    isShowing_ = false;
    // A closed dialog pauses nothing any more, however it was closed; play stays paused only while
    // another pausing dialog is still open.
    if (pausesPlay) {
        // Closed 0.4 s after its start with 0.2 s of motion, a dialog still exists when its pause
        // falls due at 0.5 s, and would freeze play after closing.
        CancelInvoke("PauseOn");
        if (!AnotherPausingDialogOpen()) SetPlayPaused(false);
    }
    // It takes no more presses while it goes.
    if (ModalStack* modals = ModalStack::instance.get()) modals->Remove(gameObject());
    // A dialog that is in mid-motion, inactive or without a closing time skips the motion and goes
    // at once.
    if (hidingSeconds > 0 && IsIdle() && gameObject()->activeInHierarchy()) {
        UiMotion::PopOut(motionTarget(), hidingSeconds);
        Ref<Dialog> self(this);
        InvokeUnscaled("DoClose", hidingSeconds, [self] {
            if (self) self->DoClose();
        });
    } else {
        DoClose();
    }
}

// Raises no closed event, so the controller keeps the dialog in its stack and can show it again.
void Dialog::Hide() {
    gameObject()->SetActive(false);
    isShowing_ = false;
}

void Dialog::OnBackKey() {
    if (backKey == BackKey::Ignore) return;
    Close();
}

// The closed listeners run before Destroy, so the pointer they receive is still good; the
// controller uses this moment to bring back the dialog beneath.
void Dialog::DoClose() {
    onDialogClosed.Invoke(this);
    gameObject()->scene()->Destroy(gameObject());
    onDialogCompleteClosed.Invoke();
}

void Dialog::OnDialogCompleteClosed() {
    onDialogCompleteClosed.Remove(completeClosedHandler_);
    completeClosedHandler_ = 0;
}

}  // namespace lumo
