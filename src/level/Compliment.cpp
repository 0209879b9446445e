/*
 * The animator's state drives the whole banner: DoTask picks the picture and fires the trigger,
 * and Look works out alpha and scale anew each frame from the time spent in the show state.
 */
#include "level/Compliment.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/EaseType.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace lumo {

namespace {
constexpr float kPopFrom = 0.35f;
}  // namespace

void Compliment::Start() {
    Prepare();
    Look();
}

void Compliment::Prepare() {
    Animator* a = anim.get();
    // An animator that already has a current state is left alone, so calling this from both Start
    // and DoTask adds the states only once.
    if (!a || !a->CurrentStateName().empty()) return;
    a->AddState(IDLE);
    a->AddState(SHOW_STATE, SHOW_SECONDS, IDLE);
    a->AddTransition(SHOW_TRIGGER, IDLE, SHOW_STATE);
}

bool Compliment::DoTask(ComplimentType type) {
    Prepare();
    Animator* a = anim.get();
    if (!a || !a->IsInState(IDLE)) return false;
    const size_t i = size_t(type);
    // A type beyond the table clears the picture, yet the show still plays and counts as accepted.
    if (SpriteRenderer* r = sRenderer.get()) r->sprite = i < sprites.size() ? sprites[i] : nullptr;
    a->SetTrigger(SHOW_TRIGGER);
    Look();
    return true;
}

void Compliment::LateUpdate() {
    Look();
}

void Compliment::Look() {
    SpriteRenderer* r = sRenderer.get();
    const Animator* a = anim.get();
    if (!r) return;
    if (!a || !a->IsInState(SHOW_STATE)) {
        r->color.a = 0;
        return;
    }
    const float t = a->stateTime();
    const float pop = Ease(EaseType::easeOutBack, std::clamp(t / POP_SECONDS, 0.f, 1.f));
    // The fade starts after pop and hold, at 0.25 + 0.75 = 1.0 s; at 1.15 s it is 0.5, which gives
    // alpha 0.5 and scale 1.075.
    const float fade = std::clamp((t - POP_SECONDS - HOLD_SECONDS) / FADE_SECONDS, 0.f, 1.f);
    r->color.a = 1.f - fade;
    r->transform().localScale = glm::vec3(kPopFrom + (1.f - kPopFrom) * pop) * (1.f + 0.15f * fade);
}

}  // namespace lumo
