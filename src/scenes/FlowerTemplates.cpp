/*
 * Makes the prefabs for the flower and its two seeds, and the two animations that move the flower.
 * Fill stores all three prefabs in the registry. Flower builds a tree of named parts, and the
 * functions registered by AddPoses look those parts up by name, so a part renamed in one place
 * must be renamed in the other. Sprites are fetched before Prefab::Make and captured by value, so
 * a build only hands them on.
 */
#include "scenes/FlowerTemplates.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/ArtLayers.h"
#include "art/FlowerArt.h"
#include "level/Flowerboster.h"
#include "level/Flowerdan.h"
#include "level/HoaBooter.h"
#include "level/MonoUtils.h"
#include "platform/CircleCollider.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"

namespace lumo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Above the track grooves, under the balls.
constexpr int kLayer = ArtLayers::Shadow + 1;
constexpr float kPetalRest = 14.f;  // degrees the front petals lean out while the bud is closed
constexpr float kPetalOpen = 48.f;  // and how much further they open
constexpr float kIdleTime = 2.8f;
constexpr float kOpenTime = 0.8f;

// Creates one part under `parent`, with `angle` in degrees, anticlockwise when positive. A null
// sprite gives a bare pivot without a renderer, as for Head and Danposi, and `order` and `flip`
// are then ignored.
GameObject* Bone(Scene& scene, const char* name, GameObject* parent, SpritePtr sprite, int order,
                 glm::vec2 at, float angle = 0.f, bool flip = false) {
    GameObject* o = scene.Create(name, parent);
    o->transform().localPosition = {at.x, at.y, 0.f};
    if (angle != 0.f) o->transform().localRotation = glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
    if (sprite) {
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->sortingLayer = kLayer;
        r->sortingOrder = order;
        r->flipX = flip;
    }
    return o;
}

// Runs between -1 and 1 and is back at its starting value after one period, so a looping animation
// of that length joins without a jump.
float Wave(float t, float period) {
    return std::sin(2 * kPi * t / period);
}

// 0 closed .. 1 open: opens quickly, holds while the seed comes out, closes again.
float Opening(float t) {
    // Fully open from 0.3 to 0.55 and closed again at 0.55 + 0.25 = 0.8, which equals kOpenTime;
    // change that constant and these numbers together. At t = 0.675 `open` is 1 and `close` is
    // 0.5, so k is 0.5.
    const float open = std::min(1.f, t / 0.3f);
    const float close = std::clamp((t - 0.55f) / 0.25f, 0.f, 1.f);
    const float k = open * (1.f - close);
    // Smoothstep: the slope is zero at k = 0 and k = 1, so the petals start and stop gently. For
    // example, k = 0.25 gives 0.0625 * 2.5, about 0.156.
    return k * k * (3 - 2 * k);
}

}  // namespace

void FlowerTemplates::AddPoses(SkeletonAnimation& skeleton) {
    skeleton.AddAnimationData("idle", kIdleTime, [](SkeletonAnimation::Poser& p, float t) {
        const float sway = Wave(t, kIdleTime);
        const float angle = 3.5f * sway;
        if (auto* b = p.Bone("Stem")) b->angle += angle;
        // The head rides on the stem's tip, which swings the other way from its turn.
        if (auto* b = p.Bone("Head")) {
            // Head is a child of the root, not of Stem, so the stem's turn does not carry it and
            // the sideways shift is added by hand. The drop of the tip is left out: at the largest
            // turn, 3.5 degrees, it is about 0.2 percent of the stem's length.
            b->offset += glm::vec2(-FlowerArt::STEM_LENGTH * std::sin(glm::radians(angle)), 0.f);
            b->angle += angle * 1.4f;
        }
        // The time shifts and the opposite sign put the leaves out of step with each other and
        // with the stem. The period stays kIdleTime, so they still loop cleanly.
        if (auto* b = p.Bone("LeafL")) b->angle += 5.f * Wave(t + 0.4f, kIdleTime);
        if (auto* b = p.Bone("LeafR")) b->angle -= 5.f * Wave(t + 0.9f, kIdleTime);
    });
    skeleton.AddAnimationData("ban", kOpenTime, [](SkeletonAnimation::Poser& p, float t) {
        const float k = Opening(t);
        // The opening adds to the resting lean: at k = 1 the left petal stands at 14 + 48 = 62
        // degrees and the right one at -62.
        if (auto* b = p.Bone("PetalL")) b->angle += kPetalOpen * k;
        if (auto* b = p.Bone("PetalR")) b->angle -= kPetalOpen * k;
        if (auto* b = p.Bone("PetalB")) b->scale *= glm::vec2(1.f + 0.35f * k, 1.f + 0.1f * k);
        if (auto* b = p.Bone("Heart")) b->scale *= glm::vec2(1.f + 0.35f * k);
        if (auto* b = p.Bone("Head")) b->offset += glm::vec2(0.f, 0.05f * k);
    });
}

PrefabPtr FlowerTemplates::Flower() {
    // Painted now: the flower is planted when the level starts.
    SpritePtr soil = FlowerArt::Soil(), stem = FlowerArt::Stem(), leaf = FlowerArt::Leaf();
    SpritePtr petal = FlowerArt::Petal(), back = FlowerArt::BackPetal(), heart = FlowerArt::Heart();
    return Prefab::Make("HoaBooter", [=](Scene& scene) {
        GameObject* root = scene.Create("HoaBooter");
        const float top = FlowerArt::STEM_LENGTH;
        Bone(scene, "Stem", root, stem, 1, {0.f, 0.f});
        Bone(scene, "LeafL", root, leaf, 2, {-0.02f, 0.42f}, 155.f);
        Bone(scene, "LeafR", root, leaf, 2, {0.02f, 0.62f}, 25.f);
        Bone(scene, "Soil", root, soil, 4, {0.f, 0.f});
        GameObject* head = Bone(scene, "Head", root, nullptr, 0, {0.f, top});
        // This scale also stretches the local positions of the parts under Head: the heart's 0.12
        // becomes 0.15 above the pivot.
        head->transform().localScale = glm::vec3(1.25f);
        Bone(scene, "PetalB", head, back, 5, {0.f, -0.04f});
        Bone(scene, "Heart", head, heart, 6, {0.f, 0.12f});
        Bone(scene, "PetalL", head, petal, 7, {-0.02f, -0.06f}, kPetalRest, true);
        Bone(scene, "PetalR", head, petal, 7, {0.02f, -0.06f}, -kPetalRest);
        // Attached to the root rather than to Head, so the head's scale and sway do not move this
        // point.
        Bone(scene, "Danposi", root, nullptr, 0, {0.f, top});
        auto* skeleton = root->AddComponent<SkeletonAnimation>();
        AddPoses(*skeleton);
        // AddPoses has to come first, so that "idle" is registered by the time it is chosen.
        skeleton->SetAnimation(0, "idle", true);
        auto* flower = root->AddComponent<HoaBooter>();
        flower->skeletonAnimation = skeleton;
        return root;
    });
}

PrefabPtr FlowerTemplates::Seed(bool drifting) {
    SpritePtr moving = FlowerArt::Seed(false), resting = FlowerArt::Seed(true);
    return Prefab::Make("FlowerSeed", [=](Scene& scene) {
        GameObject* root = scene.Create("FlowerSeed");
        root->tag = "Key";
        // The tag and collider sit on the root and the sprite on a child, so moving or turning the
        // picture alone leaves the volume where it is.
        root->AddComponent<CircleCollider>(FlowerArt::SEED_RADIUS);
        GameObject* picture = scene.Create("Sprite", root);
        auto* r = picture->AddComponent<SpriteRenderer>();
        r->sprite = moving;
        r->sortingLayer = ArtLayers::Effect;
        // Each seed gets just one of the two behaviours. Both start with the moving picture
        // showing and receive the resting one to change to.
        if (drifting) {
            auto* seed = root->AddComponent<Flowerboster>();
            seed->vitridung = root;
            seed->image = r;
            seed->restingSprite = resting;
        } else {
            auto* seed = root->AddComponent<Flowerdan>();
            seed->image = r;
            seed->restingSprite = resting;
        }
        return root;
    });
}

void FlowerTemplates::Fill(MonoUtils& registry) {
    registry.flower = Flower();
    registry.driftSeed = Seed(true);
    registry.targetSeed = Seed(false);
}

}  // namespace lumo
