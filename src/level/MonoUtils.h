#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "level/SpawnAndMoveObjects.h"
#include "platform/Co.h"
#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/SceneSingleton.h"
#include "platform/Sprite.h"
#include "record/ItemKind.h"
#include "util/Subscription.h"

namespace lumo {

// The level scene's own template registry: what the level (not the chain) creates during play. The
// chain's ball and effect templates are in the level context (ChainTemplates). The scene assembly
// fills the fields when it builds the scene; game code reaches the registry only through `instance`,
// and treats a missing registry or template as absent. It starts the bomb rain a bursting booster
// ball asks for.
class MonoUtils : public Component {
public:
    // The registry of the current level scene (none once it is removed).
    static SceneSingleton<MonoUtils> instance;

    void Awake() override;
    void OnDestroy() override;

    PrefabPtr longSameExplosion;  // a run of four or more bursts

    // The bomb rain: a copy of rainBomb falls on the front of the chains, six times at least 0.6 s
    // apart while the play is normal; a falling ball holds a flight token of its own until it bursts
    // or goes. numDroppingBomb counts the rains running.
    PrefabPtr rainBomb;
    Co RainBomb();
    // Balls on all chains; their positions from the front back, the chains interleaved.
    static int GetTotalBalls();
    static std::vector<glm::vec3> GetPositions();

    PrefabPtr slider;  // the bar the cannon slides on in the bar aiming modes

    // The flower a level record may plant, and its two kinds of bomb seed (drifting, flying).
    PrefabPtr flower;
    PrefabPtr driftSeed;
    PrefabPtr targetSeed;
    // Bomb rains running; the shooter does not fire while one is.
    int numDroppingBomb = 0;

    // ---- score feedback: the floating bonus text and the coin flight ----
    PrefabPtr bonusText;  // "+N" where a bonus starts (a BonusText)
    // Where coin flights end: the coin marker at the top of the level screen.
    glm::vec3 coinMoveTarget{3.9f, 8.9f, 0.f};
    // Sends the coins; it sits on the level controller's object. None: no coins fly.
    Ref<SpawnAndMoveObjects> coinFlight;
    // Coins fly from a coin item at `from` to the coin marker on a curve bent towards the field's
    // middle; each goes when it arrives. A picture only: nothing stored changes.
    void SendCoins(glm::vec3 from);

    // ---- field items ----
    // The item templates in kind order: Backward, Pause, Bomb, Color, MultiColor, RainBomb. The
    // coin item is apart: a level lists it in its own item choice.
    std::vector<PrefabPtr> items;
    PrefabPtr coinItem;
    // The template of a kind; none when the registry holds none.
    PrefabPtr ItemTemplate(ItemKind kind) const;

private:
    Subscription boosterBurst_;
};

}  // namespace lumo
