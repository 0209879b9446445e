#pragma once
#include "chain/Sphere.h"

namespace lumo {

// The single ball that runs along a track at level start to show the way. It is in no controller's
// list, so it runs its own movement step every frame; it ignores the pause flag and is not counted
// when it reaches the hole. Its speed comes from its template.
class Trace : public Sphere {
public:
    Trace() { type = Type::Trace; }

    void Update() override;
};

}  // namespace lumo
