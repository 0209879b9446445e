/*
 * Shows a short text that drifts upwards and then destroys its own object. Start gathers the
 * labels and launches the rise, whose completion ends the object's life; SetAlpha works on the
 * list that Start built.
 */
#include "level/BonusText.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/Tween.h"

namespace lumo {

namespace {

// Labels on the root object itself are not collected. A child's own labels come before those of
// its descendants, which settles which one Start fills.
void Collect(const GameObject& o, std::vector<Ref<TextLabel>>& out) {
    for (Transform* child : o.transform().children()) {
        for (TextLabel* t : child->gameObject()->GetComponents<TextLabel>()) out.push_back(t);
        Collect(*child->gameObject(), out);
    }
}

}  // namespace

void BonusText::Start() {
    textMeshs.clear();
    Collect(*gameObject(), textMeshs);
    if (!textMeshs.empty())
        if (TextLabel* first = textMeshs[0].get()) first->text = text;
    TweenParams p;
    p.time = LIFETIME;
    p.ease = EaseType::easeOutQuad;
    p.owner = id();
    p.onComplete = [this] { OnAnimationComplete(); };
    Tween::MoveTo(gameObject(), transform().position() + glm::vec3(0.f, RISE, 0.f), std::move(p));
}

void BonusText::SetAlpha(float alpha) {
    for (size_t i = 0; i < textMeshs.size() && i < 2; ++i)
        if (TextLabel* t = textMeshs[i].get()) t->color.a = alpha;
}

void BonusText::OnAnimationComplete() {
    gameObject()->scene()->Destroy(gameObject());
}

}  // namespace lumo
