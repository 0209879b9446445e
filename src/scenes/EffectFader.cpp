#include "scenes/EffectFader.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace lumo {

namespace {

// Each live sprite of the effect's tree, the object's own first, then each child's in turn. Walked
// in place rather than listed: effects are many and fade every frame.
template <class F>
void EachRenderer(GameObject* o, F&& f) {
    for (const auto& c : o->components())
        if (!c->IsDestroyed())
            if (auto* r = dynamic_cast<SpriteRenderer*>(c.get())) f(r);
    for (Transform* c : o->transform().children()) EachRenderer(c->gameObject(), f);
}

}  // namespace

float EffectFader::progress() const {
    return life > 0 ? std::clamp(elapsed_ / life, 0.f, 1.f) : 1.f;
}

void EffectFader::Start() {
    baseScale_ = transform().localScale.x;
    EachRenderer(gameObject(), [this](SpriteRenderer* r) { baseAlpha_.push_back(r->color.a); });
    Apply();
}

void EffectFader::Update() {
    elapsed_ += Time::deltaTime();
    Apply();
    if (elapsed_ >= life) gameObject()->scene()->Destroy(gameObject());
}

void EffectFader::Apply() {
    const float p = progress();
    const float grow = 1 - (1 - p) * (1 - p);
    const float s = baseScale_ * (startScale + (endScale - startScale) * grow);
    transform().localScale = {s, s, s};
    const float fade = p <= fadeFrom || fadeFrom >= 1 ? 1.f : 1.f - (p - fadeFrom) / (1 - fadeFrom);
    size_t i = 0;
    EachRenderer(gameObject(), [&](SpriteRenderer* r) {
        if (i < baseAlpha_.size()) r->color.a = baseAlpha_[i] * fade;
        ++i;
    });
}

}  // namespace lumo
