#include "level/Flowerdan.h"

#include <glm/glm.hpp>

#include "chain/Sphere.h"
#include "level/BallShooter.h"
#include "level/HoaBooter.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace lumo {

SceneSingleton<Flowerdan> Flowerdan::instance;

void Flowerdan::Awake() {
    instance.Set(this);
}

void Flowerdan::OnDestroy() {
    instance.Clear(this);
}

void Flowerdan::Update() {
    HoaBooter* flower = HoaBooter::instance.get();
    GameObject* target = flower ? flower->target.get() : nullptr;
    if (!target) return;
    const glm::vec3 to = target->transform().position();
    const glm::vec3 at = transform().position();
    if (at == to) {
        if (!nobom && restingSprite)
            if (SpriteRenderer* r = image.get()) r->sprite = restingSprite;
        nobom = true;
        return;
    }
    nobom = false;
    const glm::vec3 d = to - at;
    const float len = glm::length(d);
    const float step = speed * Time::deltaTime();
    // The last step lands on the target exactly.
    transform().SetPosition(len <= step ? to : at + d / len * step);
}

void Flowerdan::OnTriggerEnter(Collider* other) {
    if (!nobom || !other || other->gameObject()->tag != "Sphere") return;
    // A shot's own contact rule uses it up on the seed and then tells the seed (seedTaken).
    if (const Sphere* ball = other->gameObject()->GetComponent<Sphere>())
        if (ball->status == Sphere::Status::Flying) return;
    Use();
}

void Flowerdan::Use() {
    // Once, even when two balls touch it in one step.
    if (!enabled) return;
    enabled = false;
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->CreateBomb();
    gameObject()->scene()->Destroy(gameObject());
}

}  // namespace lumo
