/*
 * Shows queued messages one after another by a chain of unscaled timers: ShowNext puts one up,
 * Hide starts its exit, and CompleteHiding clears it and calls ShowNext again. isShowing_ marks
 * the chain as running, so ShowMessage starts it only from rest.
 */
#include "screens/Toast.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UiElement.h"
#include "ui/Text.h"
#include "ui/UiMotion.h"

namespace lumo {

SceneSingleton<Toast> Toast::instance;

void Toast::Awake() {
    instance.Set(this);
}

void Toast::OnDestroy() {
    instance.Clear(this);
}

void Toast::ShowMessage(const std::string& msg, float seconds) {
    queue_.push_back(AToast{msg, seconds});
    if (!isShowing_) ShowNext();
}

void Toast::ShowNext() {
    if (queue_.empty()) return;
    AToast next = std::move(queue_.front());
    queue_.pop_front();
    shown_ = next.msg;
    SetChildrenActive(true);
    if (Text* text = messageTransform.get()) {
        text->text = shown_;
        // Measured after the new text is set: a text 200 wide gives a background of 230.
        if (UiElement* bg = backgroundTransform.get()) bg->size.x = text->measuredSize().x + PADDING;
    }
    if (UiElement* bg = backgroundTransform.get()) UiMotion::PopIn(bg->gameObject());
    isShowing_ = true;
    InvokeUnscaled("Hide", next.time, [this] { Hide(); });
}

void Toast::Hide() {
    if (UiElement* bg = backgroundTransform.get()) UiMotion::PopOut(bg->gameObject(), HIDING_SECONDS, 0.f);
    // isShowing_ stays true during the exit, so a message arriving now waits in the queue instead
    // of breaking in.
    InvokeUnscaled("CompleteHiding", HIDING_SECONDS, [this] { CompleteHiding(); });
}

void Toast::CompleteHiding() {
    SetChildrenActive(false);
    isShowing_ = false;
    shown_.clear();
    // With an empty queue this returns at once and the chain rests.
    ShowNext();
}

void Toast::SetChildrenActive(bool active) {
    for (Transform* child : transform().children()) child->gameObject()->SetActive(active);
}

}  // namespace lumo
