/*
 * Narrows what touches the cannon body down to projectiles with the stun effect and hands the
 * touching object to the shooter; without a shooter the touch is dropped.
 */
#include "level/CannonMain.h"

#include "chain/Projectile.h"
#include "level/BallShooter.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace lumo {

void CannonMain::OnTriggerEnter(Collider* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    const Projectile* shot = o ? o->GetComponent<Projectile>() : nullptr;
    if (!shot || shot->effect != ProjectileEffect::Stun) return;
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->HitByFire(o);
}

}  // namespace lumo
