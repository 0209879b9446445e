#include "level/Bound.h"

#include "chain/Sphere.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace lumo {

void Bound::OnTriggerExit(Collider* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    Sphere* ball = o ? o->GetComponent<Sphere>() : nullptr;
    // A ball removed by other means (its exit arrives as it goes) is not ours to end.
    if (!ball || ball->IsDestroyed() || ball->status != Sphere::Status::Flying) return;
    ball->EndFlight();
    ball->MyDestroy();
}

}  // namespace lumo
