/*
 * Init fixes the direction and books the timed removal, and Update then moves the object along
 * that direction, so before Init runs the shot stays where it is.
 */
#include "level/Bullet.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace lumo {

void Bullet::Init(float newSpeed, GameObject* target, BulletDirection direction) {
    speed = newSpeed;
    if (direction == BulletDirection::MoveToPlayer) {
        const glm::vec3 d = target ? target->transform().position() - transform().position() : glm::vec3(0.f);
        const float len = glm::length(d);
        // A missing target, or one at the same position, gives a zero direction instead of a
        // division by zero; the shot then hangs still until its removal.
        _dir = len > 0.f ? glm::vec2(d.x, d.y) / len : glm::vec2(0.f);
    } else {
        _dir = {0.f, -1.f};
    }
    gameObject()->scene()->Destroy(gameObject(), timeToDestroy);
}

void Bullet::Update() {
    glm::vec3 p = transform().position();
    const glm::vec2 step = _dir * speed * Time::deltaTime();
    p.x += step.x;
    p.y += step.y;
    transform().SetPosition(p);
    if (bouncing && !isBounced && p.y <= bouncingY) {
        // Set once, because the shot may still be below bouncingY on the next frame and a second
        // flip would send it down again.
        isBounced = true;
        _dir.y = -_dir.y;
    }
}

}  // namespace lumo
