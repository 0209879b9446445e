#include "level/CannonMain.h"

#include "level/BallShooter.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace lumo {

void CannonMain::OnTriggerEnter(Collider* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (!o || o->tag != FIRE_TAG) return;
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->HitByFire(o);
}

}  // namespace lumo
