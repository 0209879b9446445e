/*
 * Builds the cannon and the objects around it: boundary box, slide bar template, stations and bar
 * limits. Build assembles the gunner from sprite parts, adds a skeleton with the poses from
 * AddPoses, then wires the slots, press relay and skeleton into the BallShooter it returns. The
 * poses address bones by the same names the parts are created with, so a renamed part needs its
 * poses renamed too. Part is the shared helper for objects that may carry a sprite.
 */
#include "scenes/CannonRig.h"

#include <cmath>
#include <numbers>

#include "art/ArtLayers.h"
#include "art/CannonArt.h"
#include "chain/ContactLayers.h"
#include "level/BallShooter.h"
#include "level/Bound.h"
#include "level/CannonMain.h"
#include "level/Canon.h"
#include "level/Ctr_Green.h"
#include "level/GioiHanCanonUp.h"
#include "level/MonoUtils.h"
#include "level/OnDetectBar.h"
#include "level/OnDetectCircle.h"
#include "level/UIEvent.h"
#include "level/haidiem.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/CircleCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"

namespace lumo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Draw order inside the ball layer: the gunner under the balls, the cradle's claws over the next ball.
constexpr int kSnoutOrder = -22;
constexpr int kBodyOrder = -21;
constexpr int kEyeOrder = -20;
constexpr int kCradleOrder = 5;
constexpr int kBaseLayer = ArtLayers::Shadow + 4;
constexpr int kBarLayer = ArtLayers::Shadow + 2;

// Without a sprite the object gets no renderer and the layer and order are ignored; the two ball
// slots are made this way, as bare positions.
GameObject* Part(Scene& scene, const char* name, GameObject* parent, SpritePtr sprite, int layer, int order,
                 glm::vec2 at = {0.f, 0.f}) {
    GameObject* o = scene.Create(name, parent);
    o->transform().localPosition = {at.x, at.y, 0.f};
    if (sprite) {
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->sortingLayer = layer;
        r->sortingOrder = order;
    }
    return o;
}

// The result is 0 at every whole period, so a looping clip as long as its period joins up without
// a jump.
float Wave(float t, float period) {
    return std::sin(2 * kPi * t / period);
}

// A quick kick back and a slower settle: 0 at rest, 1 at the deepest point.
float Recoil(float t) {
    constexpr float kick = 0.045f, settle = 0.26f;
    if (t < kick) return t / kick;
    // The settle eases out: at t = 0.175 u is 0.5 and the result 0.25. It reaches 0 at 0.305 s,
    // just inside the 0.32 s "ban" clip.
    const float u = std::min(1.f, (t - kick) / settle);
    return (1 - u) * (1 - u);
}

void Shift(SkeletonAnimation::Poser& p, const char* bone, glm::vec2 by) {
    // A bone that is not found is skipped. Offsets add to what the pose already holds, so several
    // shifts of one bone combine.
    if (auto* b = p.Bone(bone)) b->offset += by;
}

void Squash(SkeletonAnimation::Poser& p, const char* bone, glm::vec2 by) {
    if (auto* b = p.Bone(bone)) b->scale *= by;
}

}  // namespace

void CannonRig::AddPoses(SkeletonAnimation& skeleton) {
    constexpr float idleTime = 2.4f;
    skeleton.AddAnimationData("idle", idleTime, [](SkeletonAnimation::Poser& p, float t) {
        const float breath = Wave(t, idleTime);
        Squash(p, "Body", {1.f + 0.018f * breath, 1.f + 0.028f * breath});
        // One blink per 2.4 s loop: between 2.0 and 2.14 s the eyes shrink to 15% of their height.
        const float blink = t > 2.0f && t < 2.14f ? 0.15f : 1.f;
        for (const char* eye : {"EyeL", "EyeR"}) {
            Shift(p, eye, {0.f, 0.012f * breath});
            Squash(p, eye, {1.f, blink});
        }
    });
    skeleton.AddAnimationData("ban", 0.32f, [](SkeletonAnimation::Poser& p, float t) {
        const float k = Recoil(t);
        Shift(p, "Snout", {0.f, -0.15f * k});
        // At the deepest recoil (k = 1) the body is 1.07 wide and 0.95 high, while the eyes are at
        // half height.
        Squash(p, "Body", {1.f + 0.07f * k, 1.f - 0.05f * k});
        for (const char* eye : {"EyeL", "EyeR"}) {
            Shift(p, eye, {0.f, -0.04f * k});
            Squash(p, eye, {1.f, 1.f - 0.5f * k});
        }
    });
    constexpr float hurtTime = 1.0f;
    skeleton.AddAnimationData("Hurt", hurtTime, [](SkeletonAnimation::Poser& p, float t) {
        // Falls from 1 to 0 over the clip and scales the shake, flush and tilt, so all three have
        // died away when it ends.
        const float fade = 1.f - t / hurtTime;
        const float shake = 0.055f * Wave(t, 0.11f) * fade;
        const Color flush = Color::Lerp(Color::White(), Color{1.f, 0.42f, 0.38f, 1}, fade);
        for (const char* bone : {"Body", "Snout", "EyeL", "EyeR"}) {
            Shift(p, bone, {shake, 0.f});
            if (auto* b = p.Bone(bone)) b->tint = flush;
        }
        // The eyes start squeezed to 0.35 of their height and open steadily to full height as fade
        // runs out.
        for (const char* eye : {"EyeL", "EyeR"}) Squash(p, eye, {1.1f, 0.35f + 0.65f * (1 - fade)});
        if (auto* b = p.Bone("Body")) b->angle += 6.f * Wave(t, 0.23f) * fade;
    });
}

BallShooter* CannonRig::Build(Scene& scene, glm::vec3 position) {
    GameObject* cannon = scene.Create("Cannon");
    cannon->transform().SetPosition(position);
    cannon->AddComponent<Canon>()->canon = cannon;

    Part(scene, "CannonBG", cannon, CannonArt::Ring(), kBaseLayer, 0);

    GameObject* gunner = scene.Create("Gunner", cannon);
    // The tag sits on the gunner, which also holds the collider, and not on the parent object
    // named "Cannon".
    gunner->tag = "Cannon";
    Part(scene, "Snout", gunner, CannonArt::Snout(), ArtLayers::Ball, kSnoutOrder);
    Part(scene, "Body", gunner, CannonArt::Body(), ArtLayers::Ball, kBodyOrder);
    Part(scene, "EyeL", gunner, CannonArt::Eye(), ArtLayers::Ball, kEyeOrder,
         {-CannonArt::EYE_X, CannonArt::EYE_Y});
    Part(scene, "EyeR", gunner, CannonArt::Eye(), ArtLayers::Ball, kEyeOrder,
         {CannonArt::EYE_X, CannonArt::EYE_Y});
    Part(scene, "Cradle", gunner, CannonArt::Cradle(), ArtLayers::Ball, kCradleOrder,
         {0.f, CannonArt::CRADLE_Y});
    gunner->AddComponent<CircleCollider>(BODY_PRESS_RADIUS);
    auto* skeleton = gunner->AddComponent<SkeletonAnimation>();
    // The poses are registered before the next line starts "idle", which is one of them.
    AddPoses(*skeleton);
    skeleton->SetAnimation(0, "idle", true);
    gunner->AddComponent<Ctr_Green>();
    gunner->AddComponent<CannonMain>();
    auto* relay = gunner->AddComponent<UIEvent>();

    // The slots hang from the cannon, not the gunner, so the gunner's poses are not applied to
    // them. Slot 0 is at the muzzle, slot 1 at the cradle.
    GameObject* slot0 = Part(scene, "Slot0", cannon, nullptr, 0, 0, {0.f, CannonArt::MUZZLE_Y});
    GameObject* slot1 = Part(scene, "Slot1", cannon, nullptr, 0, 0, {0.f, CannonArt::CRADLE_Y});

    GameObject* shooterObject = scene.Create("BallShooter", cannon);
    auto* shooter = shooterObject->AddComponent<BallShooter>();
    shooter->slots[0].transform = slot0;
    shooter->slots[1].transform = slot1;
    shooter->uiEvent = relay;
    shooter->skeletonAnimation = skeleton;

    // The registry is optional, and a slider it already has is kept; only an empty one is filled.
    if (MonoUtils* registry = MonoUtils::instance.get())
        if (!registry->slider) registry->slider = Slider();
    return shooter;
}

GameObject* CannonRig::BuildBound(Scene& scene) {
    Camera design;
    // With no engine running, a default Camera supplies the position and view size.
    const Camera& cam = Engine::HasCurrent() ? Engine::Current().camera() : design;
    GameObject* o = scene.Create("Bound");
    o->transform().SetPosition({cam.position.x, cam.position.y, 0.f});
    // The margin is added to each half extent before doubling, so it applies on both sides: a half
    // width of 5 with a margin of 1 would give a box 12 wide.
    const glm::vec2 size(2 * (cam.halfWidth() + BOUND_MARGIN), 2 * (cam.halfHeight() + BOUND_MARGIN));
    o->AddComponent<BoxCollider>(size)->layer = ContactLayers::kBoundary;
    auto* bound = o->AddComponent<Bound>();
    bound->followView = true;
    // Must match the margin used for the box size above, so both describe the same border.
    bound->margin = BOUND_MARGIN;
    return o;
}

PrefabPtr CannonRig::Slider() {
    // The bar is created when the prefab runs this builder, not when Slider is called.
    return Prefab::Make("Slider", [](Scene& scene) {
        return Part(scene, "Slider", nullptr, CannonArt::Bar(), kBarLayer, 0);
    });
}

GameObject* CannonRig::BuildStation(Scene& scene, int kind, glm::vec3 position) {
    static const char* kNames[] = {"OnDetectCircle", "OnDetectBar", "haidiem"};
    // An unknown kind falls back to 0, the circle station, which also keeps the index inside
    // kNames: 7 and -1 both give "OnDetectCircle".
    const int k = kind < 0 || kind > 2 ? 0 : kind;
    GameObject* o = Part(scene, kNames[k], nullptr, CannonArt::StationPad(k), ArtLayers::Marker, 0);
    o->transform().SetPosition(position);
    o->AddComponent<CircleCollider>(STATION_RADIUS);
    if (k == 0)
        o->AddComponent<OnDetectCircle>();
    else if (k == 1)
        o->AddComponent<OnDetectBar>();
    else
        o->AddComponent<haidiem>();
    return o;
}

GameObject* CannonRig::BuildBarLimits(Scene& scene, float left, float right, float y) {
    GameObject* o = scene.Create("GioiHanCanonUp");
    auto* limits = o->AddComponent<GioiHanCanonUp>();
    // A takes left and B takes right exactly as passed, with no sorting; both share the height y.
    GameObject* a = scene.Create("A", o);
    a->transform().SetPosition({left, y, 0.f});
    GameObject* b = scene.Create("B", o);
    b->transform().SetPosition({right, y, 0.f});
    limits->A = a;
    limits->B = b;
    return o;
}

}  // namespace lumo
