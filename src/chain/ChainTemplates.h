#pragma once
#include <vector>

#include "platform/Prefab.h"
#include "platform/Sprite.h"

namespace lumo {

// The templates the chain copies its balls, covers and effects from. The level fills them when it
// builds its scene (and trims `spheres` to the level's colours); the chain treats a missing template
// as absent.
struct ChainTemplates {
    // Ball templates (their root carries a Sphere, or a Pusher / Trace).
    // Normal colours by Sphere::Type 0..4; its length is the number of colours in play.
    std::vector<PrefabPtr> spheres;
    std::vector<PrefabPtr> sphereColors;     // colour-changer shots by colour index
    std::vector<SpritePtr> sphereMaterials;  // ball picture per colour, for a ball that changes colour
    PrefabPtr pusher;
    PrefabPtr multiColor;
    PrefabPtr bomb;
    PrefabPtr hidden;
    PrefabPtr black;
    PrefabPtr BanhSet;
    PrefabPtr convat;
    std::vector<PrefabPtr> trace;  // one per number of tracks (index = tracks - 1)

    // Explosions.
    std::vector<PrefabPtr> sphereExplosionColors;  // per normal colour
    PrefabPtr sphereExplosion;

    // Shadow, covers and their break effects. Cover sprites are indexed by layers - 1, break effects by
    // the layers left after the break.
    PrefabPtr ballShadow;
    PrefabPtr iceCover;
    std::vector<SpritePtr> iceCoverSprites;
    PrefabPtr protectCover;
    std::vector<SpritePtr> protectCoverSprites;
    std::vector<PrefabPtr> breakIceFx;
    std::vector<PrefabPtr> breakProtectFx;

    PrefabPtr smokeHolePrefab;  // smoke at a track's hole
    PrefabPtr hiddenExplosion;  // a hidden ball shows its colour

    // Markers that follow a booster ball and a colour-changing ball (their root carries a
    // BoosterFollower).
    PrefabPtr boosterFollower;
    PrefabPtr changeColorFX;

    std::vector<PrefabPtr> shieldPrefab;  // shield balls by colour, Sphere1..Sphere5

    // Effects of shots on the chain.
    PrefabPtr colorExplosion;             // a ball recoloured or broken by a special shot
    PrefabPtr bombExplosion;              // a bomb shot lands
    PrefabPtr effectShield;               // a shot hits a shield ball
    std::vector<SpritePtr> BrokenShield;  // the cracked shield, by its colour
    PrefabPtr boss3FireHit;               // a boss or tower shot coats a ball
};

}  // namespace lumo
