#pragma once
#include "chain/Sphere.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace lumo {

// A place in the shooter: its position marker and the ball loaded there, or none.
struct Slot {
    Ref<GameObject> transform;
    Ref<Sphere> sphere;
};

}  // namespace lumo
