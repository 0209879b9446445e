/*
 * Holds an on/off state and derives the look from it: clicks go through SetIsOn, and ApplyLook
 * also runs every late update, so a change of interactable shows by itself.
 */
#include "ui/Toggle.h"

#include "platform/GameObject.h"
#include "platform/UiImage.h"

namespace lumo {

void Toggle::Start() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<UiImage>();
    // Read before the first tint. Later tints start from this color, so repeated disabling does
    // not darken the image further.
    if (UiImage* g = targetGraphic.get()) baseColor_ = g->color;
    lookReady_ = true;
    ApplyLook();
}

void Toggle::SetIsOn(bool on, bool notify) {
    const bool changed = on != isOn_;
    isOn_ = on;
    ApplyLook();
    // Called last, so a handler that reads isOn() finds the new state and look in place.
    if (changed && notify && onValueChanged) onValueChanged(on);
}

void Toggle::OnClick(glm::vec2) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ApplyLook() {
    if (GameObject* mark = checkmark.get()) mark->SetActive(isOn_);
    UiImage* g = targetGraphic.get();
    if (!lookReady_ || !g) return;
    const SpritePtr& pic = isOn_ ? onSprite : offSprite;
    if (pic) g->sprite = pic;
    g->color = interactable ? baseColor_ : baseColor_ * disabledColor;
}

}  // namespace lumo
