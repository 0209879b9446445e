#pragma once
#include "chain/ProjectileEffect.h"
#include "platform/Component.h"

namespace lumo {

// On a shot's object, next to its trigger volume: the balls and the cannon read what the shot does
// from here, whatever the object is named or tagged.
class Projectile : public Component {
public:
    ProjectileEffect effect = ProjectileEffect::Stun;

    Projectile() = default;
    explicit Projectile(ProjectileEffect e) : effect(e) {}
};

}  // namespace lumo
