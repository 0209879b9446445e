/*
 * Starts the scale tweens that open and close UI objects; a null object starts none and gives id
 * 0.
 */
#include "ui/UiMotion.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace lumo {

uint64_t UiMotion::PopIn(GameObject* o, float seconds, float fromScale) {
    if (!o) return 0;
    // Set at once, so the object does not show at its old scale before the tween's first step.
    o->transform().localScale = glm::vec3(fromScale, fromScale, 1.f);
    TweenParams p;
    p.time = seconds;
    p.ease = EaseType::easeOutBack;
    p.unscaled = true;
    return Tween::ScaleTo(o, glm::vec3(1.f), std::move(p));
}

uint64_t UiMotion::PopOut(GameObject* o, float seconds, float toScale, std::function<void()> done) {
    // With no object, `done` is not called either, so a caller cannot rely on it here.
    if (!o) return 0;
    TweenParams p;
    p.time = seconds;
    p.ease = EaseType::easeInBack;
    p.unscaled = true;
    p.onComplete = std::move(done);
    return Tween::ScaleTo(o, glm::vec3(toScale, toScale, 1.f), std::move(p));
}

}  // namespace lumo
