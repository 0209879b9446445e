#include "level/Bound.h"

#include "chain/Sphere.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace lumo {

void Bound::Update() {
    if (!followView || !Engine::HasCurrent()) return;
    auto* box = gameObject()->GetComponent<BoxCollider>();
    if (!box) return;
    const Camera& cam = Engine::Current().camera();
    transform().SetPosition({cam.position.x, cam.position.y, 0.f});
    box->size = {2 * (cam.halfWidth() + margin), 2 * (cam.halfHeight() + margin)};
}

void Bound::OnTriggerExit(Collider* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    Sphere* ball = o ? o->GetComponent<Sphere>() : nullptr;
    // A ball removed by other means (its exit arrives as it goes) is not ours to end.
    if (!ball || ball->IsDestroyed() || ball->status != Sphere::Status::Flying) return;
    ball->EndFlight();
    ball->MyDestroy();
}

}  // namespace lumo
