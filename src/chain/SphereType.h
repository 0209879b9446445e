#pragma once
#include "record/BallType.h"

namespace lumo {

// How many normal balls of one colour are in play.
struct SphereType {
    BallType type = BallType::Sphere1;
    int number = 0;
};

}  // namespace lumo
