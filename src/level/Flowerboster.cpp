#include "level/Flowerboster.h"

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

SceneSingleton<Flowerboster> Flowerboster::instance;

void Flowerboster::Awake() {
    instance.Set(this);
}

void Flowerboster::OnDestroy() {
    instance.Clear(this);
}

void Flowerboster::Update() {
    // At rest it stays: its height no longer changes.
    if (nobom) return;
    HoaBooter* flower = HoaBooter::instance.get();
    if (!flower) return;
    GameObject* marker = vitridung.get();
    const float height = (marker ? marker->transform() : transform()).position().y;
    if (height <= flower->dixuong) {
        // At rest, in the play plane.
        glm::vec3 p = transform().position();
        p.z = 0.f;
        transform().SetPosition(p);
        if (restingSprite)
            if (SpriteRenderer* r = image.get()) r->sprite = restingSprite;
        nobom = true;
        return;
    }
    const glm::vec3 v(flower->velocity.x, flower->velocity.y, 0.f);
    transform().SetPosition(transform().position() + v * Time::deltaTime());
}

void Flowerboster::OnTriggerEnter(Collider* other) {
    if (!nobom || !other || other->gameObject()->tag != "Sphere") return;
    // A shot's own contact rule uses it up on the seed and then tells the seed (seedTaken).
    if (const Sphere* ball = other->gameObject()->GetComponent<Sphere>())
        if (ball->status == Sphere::Status::Flying) return;
    Use();
}

void Flowerboster::Use() {
    // Once, even when two balls touch it in one step.
    if (!enabled) return;
    enabled = false;
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->CreateBomb();
    gameObject()->scene()->Destroy(gameObject());
}

}  // namespace lumo
