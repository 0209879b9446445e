#include "level/GioiHanCanonUp.h"

namespace lumo {

Ref<GioiHanCanonUp> GioiHanCanonUp::instance;

void GioiHanCanonUp::Awake() {
    instance = this;
}

void GioiHanCanonUp::OnDestroy() {
    if (instance.Is(this)) instance.Reset();
}

}  // namespace lumo
