/*
 * Plants the level's flower from its record and runs its firing cycle. Start waits out the delay,
 * Reload sets `canshoot`, the next Update opens the bud, and ScheduleSpawn lets out the seed and
 * books the next Reload. The shared seedTaken event leads back here, where UseSeed passes it on to
 * the seed's own component.
 */
#include "level/HoaBooter.h"

#include "level/Flowerboster.h"
#include "level/Flowerdan.h"
#include "level/LevelContext.h"
#include "level/MonoUtils.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Transform.h"

namespace lumo {

SceneSingleton<HoaBooter> HoaBooter::instance;

HoaBooter* HoaBooter::Plant(const FlowerRecord& record) {
    MonoUtils* registry = MonoUtils::instance.get();
    if (!registry || !registry->flower) return nullptr;
    GameObject* o = Instantiate(registry->flower, record.position);
    HoaBooter* flower = o ? o->GetComponent<HoaBooter>() : nullptr;
    if (!flower) return nullptr;
    // Start() books the first Reload with this delay, so the record's values must be in place
    // before it runs.
    flower->delayBeforeFiring = record.delay;
    flower->velocity = record.velocity;
    flower->dixuong = record.stopHeight;
    flower->seedSpeed = record.speed;
    if (record.seed == FlowerRecord::Seed::Drift) {
        flower->BosterBullet = registry->driftSeed;
    } else {
        flower->BosterBullet = registry->targetSeed;
        // A flying seed aims at an object, so the record's point gets an otherwise empty one. A
        // drifting seed leaves `target` unset.
        GameObject* t = o->scene()->Create("FlowerTarget");
        t->transform().SetPosition(record.target);
        flower->target = t;
    }
    return flower;
}

bool HoaBooter::IsSeedReady(const GameObject& seed) {
    if (const auto* drift = seed.GetComponent<Flowerboster>()) return drift->nobom;
    if (const auto* flying = seed.GetComponent<Flowerdan>()) return flying->nobom;
    return false;
}

void HoaBooter::UseSeed(GameObject& seed) {
    if (auto* drift = seed.GetComponent<Flowerboster>()) drift->Use();
    if (auto* flying = seed.GetComponent<Flowerdan>()) flying->Use();
}

void HoaBooter::Awake() {
    instance.Set(this);
    if (LevelContext* context = LevelContext::Current())
        seedTaken_ = context->events.seedTaken.Subscribe([](const ChainEvents::SeedTaken& e) {
            // UseSeed is static, so the handler needs no `this`; the event may come without a
            // seed.
            if (e.seed) UseSeed(*e.seed);
        });
}

void HoaBooter::OnDestroy() {
    instance.Clear(this);
}

void HoaBooter::Start() {
    canshoot = false;
    Transform* bud = transform().Find("Danposi");
    // Read once: a flower moved after this still lets its seeds out at the old place.
    BosterSpawnPos = bud ? bud->position() : transform().position();
    Invoke("Reload", delayBeforeFiring, [this] { Reload(); });
}

void HoaBooter::Reload() {
    canshoot = true;
}

void HoaBooter::Update() {
    if (!canshoot) return;
    BosterBullets();
    // One Reload gives one opening; without this the bud would open again in each frame.
    canshoot = false;
}

void HoaBooter::BosterBullets() {
    if (SkeletonAnimation* anim = skeletonAnimation.get()) {
        anim->SetAnimation(0, "ban", false);
        anim->AddAnimation(0, "idle", true, 0.f);
    }
    StartCoroutine(ScheduleSpawn());
}

Co HoaBooter::ScheduleSpawn() {
    co_await Wait(OPEN_TIME);
    if (GameObject* seed = Instantiate(BosterBullet, BosterSpawnPos)) {
        released += 1;
        if (auto* flying = seed->GetComponent<Flowerdan>()) flying->speed = seedSpeed;
    }
    // Booked after the seed is out, and also when none could be made, so the cycle goes on. With a
    // delay of 8 the seeds come at about 8.5 and 17 seconds.
    Invoke("Reload", delayBeforeFiring, [this] { Reload(); });
}

}  // namespace lumo
