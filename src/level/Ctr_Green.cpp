/*
 * Plays animations on the character or on another object with a skeleton, and ignores targets that
 * have none.
 */
#include "level/Ctr_Green.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SkeletonAnimation.h"

namespace lumo {

SceneSingleton<Ctr_Green> Ctr_Green::instance;

void Ctr_Green::Awake() {
    instance.Set(this);
}

void Ctr_Green::OnDestroy() {
    instance.Clear(this);
}

void Ctr_Green::AnimationHit(GameObject* target, const std::string& name, bool loop) {
    SkeletonAnimation* skeleton = target ? target->GetComponent<SkeletonAnimation>() : nullptr;
    // A name already playing is left to run; otherwise repeated calls would keep restarting it and
    // queue another idle each time.
    if (!skeleton || skeleton->CurrentName(0) == name) return;
    skeleton->SetAnimation(0, name, loop);
    // Queued behind the animation just set, so the skeleton does not stay on its last pose.
    skeleton->AddAnimation(0, "idle", true, 0.f);
}

void Ctr_Green::MeoRun(const std::string& name, bool loop) {
    AnimationHit(gameObject(), name, loop);
}

void Ctr_Green::AnMeo_Win() {
    gameObject()->scene()->Destroy(gameObject(), 1.f);
}

}  // namespace lumo
