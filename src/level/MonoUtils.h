#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/Co.h"
#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace lumo {

// The level scene's template registry: every ball, effect and cover the level creates during play is
// a copy of one of these. The content layer fills the fields when it builds the scene; game code
// reaches the registry only through `instance`, and treats a missing registry or template as absent.
class MonoUtils : public Component {
public:
    // The registry of the current level scene (none once it is removed).
    static Ref<MonoUtils> instance;

    void Awake() override;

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

    // Effects of shots and runs.
    PrefabPtr colorExplosion;             // a ball recoloured or broken by a special shot
    PrefabPtr bombExplosion;              // a bomb shot lands
    PrefabPtr effectShield;               // a shot hits a shield ball
    std::vector<SpritePtr> BrokenShield;  // the cracked shield, by its colour
    PrefabPtr boss3FireHit;               // a boss or tower shot coats a ball
    PrefabPtr longSameExplosion;          // a run of four or more bursts

    // The bomb rain: a copy of rainBomb falls on the front of the chains, six times at least 0.6 s
    // apart while the play is normal; a falling ball holds a flight token of its own until it bursts
    // or goes. numDroppingBomb counts the rains running.
    PrefabPtr rainBomb;
    Co RainBomb();
    // Balls on all chains; their positions from the front back, the chains interleaved.
    static int GetTotalBalls();
    static std::vector<glm::vec3> GetPositions();

    PrefabPtr slider;  // the bar the cannon slides on in the bar aiming modes
    // Bomb rains running; the shooter does not fire while one is.
    int numDroppingBomb = 0;
};

}  // namespace lumo
