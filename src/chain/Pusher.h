#pragma once
#include "chain/Sphere.h"
#include "platform/Animator.h"

namespace lumo {

// The wheeled ball that closes a wave. It does not spin: it turns to face the track ahead, and its
// wheels run at its speed relative to the level speed.
class Pusher : public Sphere {
public:
    Pusher() { type = Type::Pusher; }

    Ref<Animator> anim1;
    Ref<Animator> anim2;

    void Update() override;
    using Sphere::UpdateRotation;
    // Turns in the play plane so that its +x axis points at track point pathIndex + 1.
    void UpdateRotation(float speed) override;
    // Fires "forward" or "backward" on the animators of the child parts "Wheel1" and "Wheel2".
    void OnDirectionChanged() override;
};

}  // namespace lumo
