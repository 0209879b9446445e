/*
 * Forwards each pointer event to the callback of the same kind and drops it when that callback is
 * unset.
 */
#include "level/UIEvent.h"

#include "platform/PointerEvents.h"

namespace lumo {

void UIEvent::Awake() {
    PointerEvents::Ensure();
}

void UIEvent::OnMouseDown() {
    if (onMouseDown) onMouseDown();
}

void UIEvent::OnMouseUp() {
    if (onMouseUp) onMouseUp();
}

void UIEvent::OnMouseDrag() {
    if (onMouseDrag) onMouseDrag();
}

void UIEvent::OnPointerClick(glm::vec2 screen) {
    if (onPointerClick) onPointerClick(screen);
}

}  // namespace lumo
