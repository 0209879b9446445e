#pragma once
#include <cstdint>

#include "platform/Component.h"

namespace lumo {

// A shield ball standing on a track. A shot of its colour removes it; any other shot cracks it, and
// the next shot of any kind removes the cracked shield (the shot's own contact rules do this). It
// turns so that its up direction points along the track.
class KhienBall : public Component {
public:
    enum class Type : int32_t {
        Shield1 = 0,  // accepts Sphere1
        Shield2 = 1,
        Shield3 = 2,
        Shield4 = 3,
        Shield5 = 4,
        ShieldBroken = 5,
    };

    Type type = Type::Shield1;
    // The track it faces along; the same number picks the track point it looks at (index + 1).
    int index = 0;

    void Update() override;
};

}  // namespace lumo
