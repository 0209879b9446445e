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
    // A rainbow burst: a special shot recolours or breaks a ball.
    static SpritePtr ColorBurst();
    // A big fiery blast with a ring of smoke: a bomb lands.
    static SpritePtr BombBlast();
    // A large golden burst over a run of four or more.
    static SpritePtr LongRunBurst();
    // A splash where a boss or tower shot coats a ball.
    static SpritePtr CoatSplash();
    static SpritePtr IceShards();
    static SpritePtr MetalShards();
    // A gold halo round a ball that carries a booster, with a badge naming the booster: 0 rain,
    // 1 bomb, 2 wild ball, 3 colour changer, 4 backward roll (the ball booster numbers).
    static SpritePtr BoosterMarker(int booster);
    // A hidden ball shows its colour: a bright ring bursting outwards.
    static SpritePtr Reveal();
    // A rainbow ring round a ball that keeps changing colour.
    static SpritePtr ColorChangeMarker();
    static SpritePtr Smoke();
};

}  // namespace lumo
