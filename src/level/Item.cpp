/*
 * Runs a field item from its appearance to its removal. Start books the removal after LIFE,
 * Animate derives the picture's size and alpha from the item's age, and a flying ball entering the
 * trigger starts DoTask. DoTask replaces the long timer with a short one, uses up the shot and
 * raises itemTaken.
 */
#include "level/Item.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chain/ChainContext.h"
#include "chain/ChainEvents.h"
#include "chain/Sphere.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "services/Sound.h"

namespace lumo {

namespace {

constexpr float kVolume = 0.5f;

}  // namespace

void Item::Start() {
    startedAt_ = Time::time();
    Invoke("MyDestroy", LIFE, [this] { MyDestroy(); });
    picture_ = gameObject()->GetComponentInChildren<SpriteRenderer>();
    if (SpriteRenderer* r = picture_.get()) pictureAlpha_ = r->color.a;
    Sound::Play(Sound::Others::ItemShow, kVolume);
    // Sets size 0 at once, before the first Update.
    Animate();
}

void Item::Update() {
    Animate();
}

void Item::Animate() {
    SpriteRenderer* r = picture_.get();
    if (!r) return;
    const float age = Time::time() - startedAt_;
    const float pop = std::clamp(age / POP_TIME, 0.f, 1.f);
    // Swings between 0.94 and 1.06 of full size.
    const float pulse = 1.f + PULSE_SIZE * std::sin(2 * std::numbers::pi_v<float> * age / PULSE_PERIOD);
    // The pop overshoots a little, as a token dropped onto the field would.
    const float grow = pop < 1.f ? std::sin(pop * 0.6f * std::numbers::pi_v<float>) / 0.951f : 1.f;
    r->gameObject()->transform().localScale = glm::vec3(grow * pulse);
    // At age 9 one second is left, so the alpha is half of the picture's own.
    const float left = LIFE - age;
    r->color.a = pictureAlpha_ * std::clamp(left / FADE_TIME, 0.f, 1.f);
}

void Item::OnTriggerEnter(Collider* other) {
    if (taken_ || !other) return;
    GameObject* o = other->gameObject();
    if (o->tag != "Sphere") return;
    Sphere* ball = o->GetComponent<Sphere>();
    if (!ball || ball->status != Sphere::Status::Flying) return;
    flyingSphere = ball;
    DoTask();
}

void Item::DoTask() {
    taken_ = true;
    // Both timers share one name, so the old one must go before the new one is booked.
    CancelInvoke("MyDestroy");
    Invoke("MyDestroy", REMOVE_DELAY, [this] { MyDestroy(); });
    // Nothing else takes the item in the moment it has left.
    for (Collider* c : gameObject()->GetComponents<Collider>()) c->enabled = false;
    const glm::vec3 at = transform().position();
    if (Sphere* shot = flyingSphere.get()) {
        // The token goes back while the ball still exists, before it is destroyed.
        EndFlying();
        shot->MyDestroy();
    }
    Sound::Play(Sound::Others::ItemTake, kVolume);
    if (ChainEvents* events = ChainContext::Events()) events->itemTaken.Raise({int(kind()), at});
}

void Item::EndFlying() {
    if (Sphere* shot = flyingSphere.get()) shot->EndFlight();
}

void Item::MyDestroy() {
    gameObject()->scene()->Destroy(gameObject());
}

}  // namespace lumo
