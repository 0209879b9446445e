#include "chain/Trace.h"

namespace lumo {

void Trace::Update() {
    MyUpdate();
    // Gone into the hole: nothing left to place.
    if (status == Status::Destroyed) return;
    Sphere::Update();
}

}  // namespace lumo
