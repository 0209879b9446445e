/*
 * Registers the bar's limits on Awake and withdraws them on destruction.
 */
#include "level/GioiHanCanonUp.h"

namespace lumo {

SceneSingleton<GioiHanCanonUp> GioiHanCanonUp::instance;

void GioiHanCanonUp::Awake() {
    instance.Set(this);
}

void GioiHanCanonUp::OnDestroy() {
    instance.Clear(this);
}

}  // namespace lumo
