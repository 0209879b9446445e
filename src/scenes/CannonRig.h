#pragma once
#include <glm/glm.hpp>

#include "platform/Prefab.h"

namespace lumo {

class BallShooter;
class GameObject;
class Scene;
class SkeletonAnimation;

// The cannon of the level scene and what goes with it: the assembly that turns and slides
// ("Cannon", carrying the slot anchors "Slot0" and "Slot1", the round base "CannonBG", the gunner
// with its skeleton, and the shooter), the field boundary, the bar template and the stations.
class CannonRig {
public:
    // Where the cannon stands when a level does not say: near the bottom centre.
    static constexpr glm::vec3 DEFAULT_POSITION{0.f, -6.9f, 0.f};
    // The gunner's press area (swap) and its contact volume for boss fire.
    static constexpr float BODY_PRESS_RADIUS = 0.72f;
    // The boundary reaches this far past the visible field on every side.
    static constexpr float BOUND_MARGIN = 0.4f;
    static constexpr float STATION_RADIUS = 0.45f;

    // Builds the cannon at `position` and returns its shooter.
    static BallShooter* Build(Scene& scene, glm::vec3 position = DEFAULT_POSITION);
    // The gunner's animations: "idle" (breathing, a blink), "ban" (recoil) and "Hurt" (a shake with
    // a red flush).
    static void AddPoses(SkeletonAnimation& skeleton);
    // A trigger box over the visible field plus BOUND_MARGIN, holding a Bound.
    static GameObject* BuildBound(Scene& scene);
    // The bar the cannon slides on in the bar modes.
    static PrefabPtr Slider();
    // A station pad: 0 turns the cannon (OnDetectCircle), 1 puts it on the bar (OnDetectBar),
    // 2 is a two-point station (haidiem).
    static GameObject* BuildStation(Scene& scene, int kind, glm::vec3 position);
    // Bar limits named "GioiHanCanonUp" with markers at the two x values.
    static GameObject* BuildBarLimits(Scene& scene, float left, float right, float y);
};

}  // namespace lumo
