/*
 * Update paces the wheel animators from the ball's motion, while the base class's movement step
 * calls UpdateRotation to aim the body.
 */
#include "chain/Pusher.h"

#include <cmath>

#include "chain/SphereController.h"
#include "platform/GameObject.h"

namespace lumo {

void Pusher::Update() {
    Sphere::Update();
    // The wheels turn at the pusher's speed relative to the level speed.
    SphereController* c = controller.get();
    if (!c || !(c->defaultSpeed != 0.f)) return;
    // Speed 3 on a level speed of 2 plays the wheels at 1.5.
    const float rate = (isPausing ? 0.f : speed) / c->defaultSpeed;
    if (Animator* wheel = anim1.get()) wheel->speed = rate;
    if (Animator* wheel = anim2.get()) wheel->speed = rate;
}

void Pusher::UpdateRotation(float) {
    const auto& points = waypoints();
    // Direction is not consulted, so a pusher rolling back still faces forward along the track.
    const int next = pathIndex + 1;
    if (next < 0 || next >= int(points.size())) return;
    glm::vec3 d = points[next] - transform().position();
    // Without this, atan2(0, 0) would snap the heading to +x.
    if (d.x == 0.f && d.y == 0.f) return;
    transform().SetRotation(glm::angleAxis(std::atan2(d.y, d.x), glm::vec3(0.f, 0.f, 1.f)));
}

void Pusher::OnDirectionChanged() {
    const char* trigger = direction() == 1 ? "forward" : "backward";
    for (const char* part : {"Wheel1", "Wheel2"})
        if (Transform* t = transform().Find(part))
            if (Animator* wheel = t->gameObject()->GetComponent<Animator>()) wheel->SetTrigger(trigger);
}

}  // namespace lumo
