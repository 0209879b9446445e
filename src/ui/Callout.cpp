#include "ui/Callout.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UiImage.h"

namespace lumo {

void Callout::Place() {
    GameObject* to = target.get();
    auto* box = gameObject()->GetComponent<UiElement>();
    if (!to || !box || !Engine::HasCurrent()) return;
    // The camera's screen is the canvas.
    const glm::vec3 at = Engine::Current().camera().WorldToScreenPoint(to->transform().position());
    const glm::vec2 canvas = UiElement::CanvasSize();
    // A target in the left half (or on the middle line) gets its bubble on the right.
    pointsLeft_ = at.x <= 0.5f * canvas.x;
    const float reach = gap + arrowLength;
    const float halfHeight = 0.5f * box->size.y;
    box->anchor = {0.f, 0.f};
    box->pivot = {pointsLeft_ ? 0.f : 1.f, 0.5f};
    box->position = {pointsLeft_ ? at.x + reach : at.x - reach,
                     std::clamp(at.y, halfHeight, std::max(halfHeight, canvas.y - halfHeight))};
    if (UiImage* p = picture.get()) {
        // The picture is the box plus the arrow, which sticks out on the target's side.
        p->anchor = p->pivot = {pointsLeft_ ? 0.f : 1.f, 0.5f};
        p->position = {pointsLeft_ ? -arrowLength : arrowLength, 0.f};
        p->size = {box->size.x + arrowLength, box->size.y};
        if (SpritePtr s = pointsLeft_ ? arrowLeft : arrowRight) p->sprite = s;
    }
}

}  // namespace lumo
