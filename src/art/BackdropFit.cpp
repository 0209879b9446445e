/*
 * Works from the scale saved at start on every late update, never from the current one, so growth
 * doesn't compound and the sprite shrinks back when the view does.
 */
#include "art/BackdropFit.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace lumo {

void BackdropFit::Start() {
    baseScale_ = transform().localScale;
    LateUpdate();
}

void BackdropFit::LateUpdate() {
    auto* r = gameObject()->GetComponent<SpriteRenderer>();
    if (!r || !r->sprite || !Engine::HasCurrent()) return;
    const glm::vec2 size = r->sprite->worldSize() * glm::abs(glm::vec2(baseScale_));
    // Negated tests also reject NaN, which would otherwise reach the divisions below.
    if (!(size.x > 0) || !(size.y > 0)) return;
    const Camera& cam = Engine::Current().camera();
    const float grow = std::max({1.f, 2 * cam.halfWidth() / size.x, 2 * cam.halfHeight() / size.y});
    transform().localScale = glm::vec3(glm::vec2(baseScale_) * grow, baseScale_.z);
}

}  // namespace lumo
