/*
 * Registers the cannon's component in a static instance, so that MoveTo needs no reference to it;
 * a call made before Awake has no effect.
 */
#include "level/Canon.h"

namespace lumo {

SceneSingleton<Canon> Canon::instance;

void Canon::Awake() {
    instance.Set(this);
}

void Canon::MoveTo(glm::vec3 station) {
    Canon* c = instance.get();
    GameObject* o = c ? c->canon.get() : nullptr;
    if (!o) return;
    const glm::vec3 p = o->transform().position();
    o->transform().SetPosition({station.x, station.y, p.z});
}

void Canon::OnDestroy() {
    instance.Clear(this);
}

}  // namespace lumo
