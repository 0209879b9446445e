/*
 * Gives widgets their shared checks and makes sure that the system which feeds them exists.
 */
#include "ui/Widget.h"

#include "platform/GameObject.h"
#include "platform/UiElement.h"
#include "ui/UiEventSystem.h"

namespace lumo {

void Widget::Awake() {
    // Creates the event system with the first widget, so scenes need not add it themselves.
    UiEventSystem::Ensure();
}

bool Widget::IsInteractable() const {
    return interactable && started() && isActiveAndEnabled() && !gameObject()->IsDestroyed();
}

UiElement* Widget::element() const {
    return gameObject() ? gameObject()->GetComponent<UiElement>() : nullptr;
}

}  // namespace lumo
