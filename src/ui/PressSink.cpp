/*
 * Offsets an element while the nearest button among its ancestors shows its pressed look, driven
 * by that button's press listener.
 */
#include "ui/PressSink.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UiElement.h"
#include "ui/Button.h"

namespace lumo {

namespace {

Button* ButtonAbove(const GameObject* o) {
    for (Transform* t = o->transform().parent(); t; t = t->parent())
        if (Button* b = t->gameObject()->GetComponent<Button>()) return b;
    return nullptr;
}

}  // namespace

void PressSink::Start() {
    UiElement* e = gameObject()->GetComponent<UiElement>();
    Button* b = ButtonAbove(gameObject());
    if (!e || !b) return;
    element_ = e;
    button_ = b;
    // The resting position is read before the first Show, and each move is set from it, so presses
    // do not add up.
    rest_ = e->position;
    Ref<PressSink> self(this);
    listener_ = b->AddPressListener([self](bool pressed) {
        if (PressSink* me = self.get()) me->Show(pressed);
    });
    // The button may already be pressed by now, and the listener hears only later changes.
    Show(b->state() == Button::State::Pressed);
}

void PressSink::OnDestroy() {
    if (Button* b = button_.get()) b->RemovePressListener(listener_);
}

void PressSink::Show(bool sunk) {
    if (sunk == sunk_) return;
    sunk_ = sunk;
    if (UiElement* e = element_.get()) e->position = rest_ + glm::vec2(0.f, sunk ? depth : 0.f);
}

}  // namespace lumo
