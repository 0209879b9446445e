#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace lumo {

class UiElement;

// A control on the UI canvas: sits beside a UiElement (its hit area) and hears the primary pointer
// through the UI event system. A press goes to the nearest widget on the hit element's object or
// above it; a drag that passes the threshold goes to the nearest one above that wants drags (a
// scroll view), and the press is cancelled. Points are canvas pixels.
class Widget : public Component {
public:
    bool interactable = true;

    void Awake() override;

    // Interactable, started, enabled, alive and in an active object.
    bool IsInteractable() const;
    // The UiElement on this widget's object, or nullptr.
    UiElement* element() const;

    virtual bool WantsDrag() const { return false; }
    virtual bool WantsWheel() const { return false; }

    // A widget that wants drags also hears this for presses on the widgets inside it.
    virtual void OnPointerDown(glm::vec2 canvas) {}
    // Every later frame the pointer stays down; `over` says whether it is still over this widget.
    virtual void OnPointerHeld(glm::vec2 canvas, bool over) {}
    virtual void OnPointerUp(glm::vec2 canvas, bool over) {}
    // After the up, when released over the widget and it is still interactable.
    virtual void OnClick(glm::vec2 canvas) {}
    // The press ended without a click: a drag took it, or the widget stopped being interactable.
    virtual void OnPointerCancel() {}

    virtual void OnBeginDrag(glm::vec2 canvas) {}
    virtual void OnDrag(glm::vec2 canvas) {}
    virtual void OnEndDrag(glm::vec2 canvas) {}
    // Wheel notches this frame, positive away from the player.
    virtual void OnWheel(float notches) {}
};

}  // namespace lumo
