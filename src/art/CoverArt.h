#pragma once
#include <vector>

#include "platform/Sprite.h"

namespace lumo {

// Covers drawn in front of a ball: ice (translucent crystal) and the protective metal cage, one
// picture per number of layers left so a player sees how many hits remain.
class CoverArt {
public:
    static constexpr int LAYERS = 3;

    // layers 1..LAYERS (clamped).
    static SpritePtr Ice(int layers);
    static SpritePtr Protect(int layers);
    // Index = layers - 1, as the registry holds them.
    static std::vector<SpritePtr> IceLayers();
    static std::vector<SpritePtr> ProtectLayers();
};

}  // namespace lumo
