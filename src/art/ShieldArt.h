#pragma once
#include <vector>

#include "platform/Sprite.h"

namespace lumo {

// Shield balls standing on a track: a crest in the colour of the ball that removes it, pointing up
// (the way the shield faces along the track), whole or cracked.
class ShieldArt {
public:
    // colorIndex 0..4 (clamped).
    static SpritePtr Intact(int colorIndex);
    static SpritePtr Broken(int colorIndex);
    // Indexed by colour, as the registry holds them.
    static std::vector<SpritePtr> BrokenByColor();
};

}  // namespace lumo
