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
    if (UiElement* e = gameObject()->GetComponent<UiElement>()) rest_ = e->position;
}

void PressSink::LateUpdate() {
    UiElement* e = gameObject()->GetComponent<UiElement>();
    const Button* b = ButtonAbove(gameObject());
    if (!e || !b) return;
    const bool sunk = b->state() == Button::State::Pressed;
    if (sunk == sunk_) return;
    sunk_ = sunk;
    e->position = rest_ + glm::vec2(0.f, sunk ? depth : 0.f);
}

}  // namespace lumo
