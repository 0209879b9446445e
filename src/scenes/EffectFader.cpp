#include "scenes/EffectFader.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace lumo {

namespace {

void CollectRenderers(GameObject* o, std::vector<SpriteRenderer*>& out) {
    for (SpriteRenderer* r : o->GetComponents<SpriteRenderer>()) out.push_back(r);
    for (Transform* c : o->transform().children()) CollectRenderers(c->gameObject(), out);
}

}  // namespace

float EffectFader::progress() const {
    return life > 0 ? std::clamp(elapsed_ / life, 0.f, 1.f) : 1.f;
}

void EffectFader::Start() {
    baseScale_ = transform().localScale.x;
    std::vector<SpriteRenderer*> rs;
    CollectRenderers(gameObject(), rs);
    for (SpriteRenderer* r : rs) baseAlpha_.push_back(r->color.a);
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
    std::vector<SpriteRenderer*> rs;
    CollectRenderers(gameObject(), rs);
    for (size_t i = 0; i < rs.size() && i < baseAlpha_.size(); ++i) rs[i]->color.a = baseAlpha_[i] * fade;
}

}  // namespace lumo
