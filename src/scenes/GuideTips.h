#pragma once
#include <glm/glm.hpp>

namespace lumo {

class GameObject;
class Guide;
class Scene;

// The level's tips and the controller that finds them, on the UI canvas above the field and the
// score bar and below every dialog. The tips never take the pointer, so a press through one still
// reaches the field or the cannon under it.
//
// - The swap tip ("SwitchBalls") stands beside the cannon, its arrow pointing at it, and goes with
//   the player's first press on the cannon. It starts showing only from SWAP_TIP_FIRST_LEVEL on,
//   once the player has had a level to learn aiming and firing, and only until it is finished.
// - The boss-2 tip ("BeatBoss2") waits hidden under the score bar; the level controller shows it at
//   the start of every boss-2 level, and it goes by itself after BOSS_TIP_SECONDS (nothing else in
//   play would finish it).
// - "TipSkipBall" and "TipSwitchBalls" have no panel: nothing in the game calls for them.
class GuideTips {
public:
    static constexpr int SWAP_TIP_FIRST_LEVEL = 2;
    static constexpr float BOSS_TIP_SECONDS = 5.f;
    static constexpr int SORT_ORDER = 60;
    // The swap tip's box, and the room left between the cannon's centre and the arrow's tip (the
    // turret ring's radius and a little more).
    static constexpr glm::vec2 SWAP_BOX{340.f, 160.f};
    static constexpr float CANNON_GAP = 106.f;
    static constexpr glm::vec2 BOSS_BOX{620.f, 150.f};
    static constexpr float BOSS_TIP_Y = 300.f;  // the boss tip's centre, from the canvas top

    // Adds the guide controller and both tips to the level scene; `cannon` is what the swap tip
    // points at. Call after the cannon is built and with the current level chosen.
    static void Build(Scene& scene, GameObject* cannon);
    // Hides every tip without finishing it (the level could not be loaded).
    static void HideAll(Scene& scene);

private:
    static Guide* SwapTip(Scene& scene, GameObject* cannon);
    static Guide* BossTip(Scene& scene);
};

}  // namespace lumo
