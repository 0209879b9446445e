#pragma once
#include <glm/glm.hpp>

#include "platform/Co.h"
#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/SceneSingleton.h"
#include "record/FlowerRecord.h"
#include "util/Subscription.h"

namespace lumo {

class GameObject;
class SkeletonAnimation;

// The flower: a plant on the field whose bud opens ("ban") every `delayBeforeFiring` + 0.5 seconds
// and lets out a bomb seed. A seed either drifts with `velocity` until it has sunk to `dixuong`
// (Flowerboster) or flies to `target` (Flowerdan); once it rests, the first ball that touches it
// turns the shooter's current ball into a bomb, and a shot that touches it is used up.
class HoaBooter : public Component {
public:
    // The bud takes this long to open before the seed comes out.
    static constexpr float OPEN_TIME = 0.5f;

    static SceneSingleton<HoaBooter> instance;

    float delayBeforeFiring = 8.f;
    PrefabPtr BosterBullet;  // the seed let out
    Ref<GameObject> positionboster;
    float dilen = 0.f;
    float dixuong = 0.f;  // a drifting seed rests once its marker is this low
    Ref<GameObject> target;
    glm::vec3 velocity{0.f, -1.f, 0.f};  // a drifting seed's way
    float seedSpeed = 2.f;               // a flying seed's speed, given to each seed let out
    glm::vec3 BosterSpawnPos{0.f};       // where seeds come out: the child "Danposi", read at start
    bool canshoot = false;
    Ref<SkeletonAnimation> skeletonAnimation;
    int released = 0;  // seeds let out so far

    // The level's flower as its record describes it, from the registry's templates; none without a
    // registry or flower template.
    static HoaBooter* Plant(const FlowerRecord& record);
    // Whether `seed` (an object tagged "Key") is a seed that has come to rest.
    static bool IsSeedReady(const GameObject& seed);

    void Reload();
    void BosterBullets();
    Co ScheduleSpawn();

    // A shot was used up on `seed`: the seed does its part.
    static void UseSeed(GameObject& seed);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Subscription seedTaken_;
};

}  // namespace lumo
