#pragma once
#include "platform/Sprite.h"

namespace lumo {

// Pictures of the short-lived things around the balls: the drop shadow, explosions, cover break
// shards, the markers that follow booster and colour-cycling balls, and smoke.
class EffectArt {
public:
    static SpritePtr Shadow();
    // A burst in a ball colour (0..4); any other index gives a neutral fiery burst.
    static SpritePtr Explosion(int colorIndex);
    static SpritePtr IceShards();
    static SpritePtr MetalShards();
    // A golden star badge riding on a ball that carries a booster.
    static SpritePtr BoosterMarker();
    // A rainbow ring round a ball that keeps changing colour.
    static SpritePtr ColorChangeMarker();
    static SpritePtr Smoke();
};

}  // namespace lumo
