#pragma once
#include "chain/Sphere.h"

namespace lumo {

// How many normal balls of one colour are in play.
struct SphereType {
    Sphere::Type type = Sphere::Type::Sphere1;
    int number = 0;
};

}  // namespace lumo
