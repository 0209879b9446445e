#pragma once
#include "platform/Sprite.h"

namespace lumo {

// The play field behind the tracks: a dark gradient with a faint lattice, sized to the design
// screen (10.8 x 19.2 units).
class BackdropArt {
public:
    static constexpr float WIDTH = 10.8f;
    static constexpr float HEIGHT = 19.2f;
    static SpritePtr Background();
};

}  // namespace lumo
