/*
 * Turns pointer events into a look and runs the listeners. The pointer handlers only set held_ and
 * over_; state() derives the current state from them, and ApplyLook puts its color and sprite on
 * the image and reports press changes. Click is separate: no pointer handler here calls it.
 */
#include "ui/Button.h"

#include <algorithm>
#include <utility>

#include "platform/GameObject.h"
#include "platform/UiImage.h"

namespace lumo {

void Button::Start() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<UiImage>();
    if (UiImage* g = targetGraphic.get()) {
        // Must be read before the first ApplyLook overwrites the image. Later tints multiply this
        // stored color, so they do not pile up.
        baseColor_ = g->color;
        normalSprite_ = g->sprite;
    }
    lookReady_ = true;
    ApplyLook();
}

uint64_t Button::AddListener(std::function<void()> fn) {
    if (!fn) return 0;
    listeners_.emplace_back(nextListener_, std::move(fn));
    // Both listener lists draw from this one counter, so an id is never shared between them.
    return nextListener_++;
}

void Button::RemoveListener(uint64_t id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

uint64_t Button::AddPressListener(std::function<void(bool)> fn) {
    if (!fn) return 0;
    pressListeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void Button::RemovePressListener(uint64_t id) {
    std::erase_if(pressListeners_, [id](const auto& l) { return l.first == id; });
}

void Button::ShowPressed(bool pressed) {
    // ApplyLook calls this on every pointer event; listeners hear only real changes.
    if (pressed == shownPressed_) return;
    shownPressed_ = pressed;
    // A copy: a listener may remove itself.
    const auto calls = pressListeners_;
    for (const auto& [id, fn] : calls) fn(pressed);
}

Button::State Button::state() const {
    if (!interactable || !isActiveAndEnabled()) return State::Disabled;
    // Sliding off a held button shows Normal, and sliding back shows Pressed again.
    return held_ && over_ ? State::Pressed : State::Normal;
}

void Button::SetNormalSprite(SpritePtr sprite) {
    normalSprite_ = std::move(sprite);
    if (!lookReady_) {
        // Start has not run: it takes the picture from the image, so the image must carry it.
        if (UiImage* g = graphic()) g->sprite = normalSprite_;
        return;
    }
    ApplyLook();
}

UiImage* Button::graphic() const {
    if (targetGraphic) return targetGraphic.get();
    return gameObject()->GetComponent<UiImage>();
}

void Button::Click() {
    if (!IsInteractable()) return;
    // A copy: a listener may add or remove listeners, or destroy the button with its list.
    const auto calls = listeners_;
    for (const auto& [id, fn] : calls) {
        // An earlier listener may have disabled the button, and the remaining ones are then
        // skipped.
        if (!IsInteractable()) return;
        fn();
    }
}

void Button::OnPointerDown(glm::vec2) {
    held_ = over_ = true;
    ApplyLook();
}

void Button::OnPointerHeld(glm::vec2, bool over) {
    over_ = over;
    ApplyLook();
}

void Button::OnPointerUp(glm::vec2, bool) {
    held_ = over_ = false;
    ApplyLook();
}

void Button::OnPointerCancel() {
    held_ = over_ = false;
    ApplyLook();
}

void Button::ApplyLook() {
    UiImage* g = targetGraphic.get();
    if (!lookReady_ || !g) {
        // Press listeners are told even before Start or without an image.
        ShowPressed(state() == State::Pressed);
        return;
    }
    const State s = state();
    // Disabling the button drops a press in progress, so enabling it again shows Normal until the
    // next touch.
    if (!interactable) held_ = over_ = false;
    ShowPressed(s == State::Pressed);
    g->color = baseColor_ * (s == State::Pressed    ? pressedColor
                             : s == State::Disabled ? disabledColor
                                                    : normalColor);
    const SpritePtr& swap = s == State::Pressed    ? pressedSprite
                            : s == State::Disabled ? disabledSprite
                                                   : normalSprite_;
    // A state without its own sprite shows the normal one.
    g->sprite = swap ? swap : normalSprite_;
}

}  // namespace lumo
