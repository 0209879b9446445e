/*
 * Builds the prefabs from which a level copies its balls, covers, effects, markers, shields and
 * items. A prefab wraps a function that assembles a fresh object when a copy is made; BuildBall,
 * Visual, OneShot and Marker hold the shared assembly, and the public builders mostly choose
 * names, pictures and numbers for them. Fill runs the builders and stores the results in the
 * chain's templates and in the registry. It clears or reassigns its lists first, so filling again
 * does not lengthen them, and a place in a colour or item list is the number the entry was built
 * from.
 */
#include "scenes/LevelTemplates.h"

#include <algorithm>
#include <functional>
#include <string>

#include "art/ArtLayers.h"
#include "art/CoverArt.h"
#include "art/EffectArt.h"
#include "art/ItemArt.h"
#include "art/ShieldArt.h"
#include "chain/BoosterFollower.h"
#include "chain/ChainTemplates.h"
#include "chain/KhienBall.h"
#include "chain/Pusher.h"
#include "chain/Trace.h"
#include "level/ItemBackward.h"
#include "level/ItemBomb.h"
#include "level/ItemCoin.h"
#include "level/ItemColor.h"
#include "level/ItemMultiColor.h"
#include "level/ItemPause.h"
#include "level/ItemRainBomb.h"
#include "level/MonoUtils.h"
#include "platform/Animator.h"
#include "platform/CircleCollider.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "scenes/EffectFader.h"
#include "scenes/Spinner.h"

namespace lumo {

namespace {

// In the order of the first Sphere::Type values: BallName indexes this table with the type's
// number as well as with a colour index.
const char* kColorNames[BallArt::COLORS] = {"Blue", "Green", "Purple", "Red", "Yellow"};

// Normal colours are recognised by number before the switch: type number 3 gives "SphereRed". A
// colour-changer of colour 3 gives "SphereColorRed", and one with an index outside the table just
// "SphereColor".
std::string BallName(Sphere::Type type, int colorIndex) {
    using T = Sphere::Type;
    const int t = int(type);
    if (t >= 0 && t < BallArt::COLORS) return std::string("Sphere") + kColorNames[t];
    switch (type) {
        case T::Pusher:
            return "Pusher";
        case T::MultiColor:
            return "MultiColor";
        case T::Bomb:
            return "Bomb";
        case T::Trace:
            return "Trace";
        case T::Color:
            return std::string("SphereColor") +
                   (colorIndex >= 0 && colorIndex < BallArt::COLORS ? kColorNames[colorIndex] : "");
        case T::Hidden:
            return "Hidden";
        case T::Black:
            return "Black";
        case T::Convat:
            return "Convat";
        case T::BanhSet:
            return "BanhSet";
        default:
            return "Sphere";
    }
}

SpriteRenderer* AddSprite(GameObject* o, SpritePtr sprite, int layer, int order = 0) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
}

// Chooses the component class only; BuildBall sets the type. Its cast to Pusher relies on the
// Pusher case here, so the two must change together.
Sphere* AddSphere(GameObject* root, Sphere::Type type) {
    switch (type) {
        case Sphere::Type::Pusher:
            return root->AddComponent<Pusher>();
        case Sphere::Type::Trace:
            return root->AddComponent<Trace>();
        default:
            return root->AddComponent<Sphere>();
    }
}

GameObject* BuildBall(Scene& scene, Sphere::Type type, int colorIndex, float speed) {
    GameObject* root = scene.Create(BallName(type, colorIndex));
    root->tag = "Sphere";
    Sphere* s = AddSphere(root, type);
    s->type = type;
    // Both arguments arrive for each type, but the colour index is stored only on a colour-changer
    // and the speed only on a trace ball.
    if (type == Sphere::Type::Color) s->colorIndex = colorIndex;
    if (type == Sphere::Type::Trace) s->speed = speed;
    root->AddComponent<CircleCollider>(Sphere::RADIUS);
    if (type == Sphere::Type::Pusher) {
        // The cart turns with the track, so nothing here is drawn upright; the wheels stick out
        // on both sides under the body.
        auto* pusher = static_cast<Pusher*>(s);
        // Order 1 against the wheels' 0 in the same layer keeps the body drawn over them.
        AddSprite(scene.Create("Body", root), BallArt::PusherBody(), ArtLayers::Ball, 1);
        for (int i = 0; i < 2; ++i) {
            GameObject* wheel = scene.Create(i == 0 ? "Wheel1" : "Wheel2", root);
            wheel->transform().localPosition = {0.f, i == 0 ? 0.20f : -0.20f, 0.f};
            AddSprite(wheel, BallArt::PusherWheel(), ArtLayers::Ball, 0);
            // Each wheel has its own animator, and the cart keeps both, the wheel at +0.20 as
            // anim1 and the one at -0.20 as anim2.
            auto* anim = wheel->AddComponent<Animator>();
            (i == 0 ? pusher->anim1 : pusher->anim2) = anim;
        }
        return root;
    }
    // The ball object spins in 3D as it rolls; its picture stays upright so the light stays put.
    SpriteRenderer* r = AddSprite(scene.Create("Sprite", root), LevelTemplates::BallPicture(type, colorIndex),
                                  ArtLayers::Ball);
    r->upright = true;
    // The trace ball leaves the Ball layer that AddSprite was given and is sorted with the
    // effects.
    if (type == Sphere::Type::Trace) r->sortingLayer = ArtLayers::Effect;
    return root;
}

// Pictures are fetched when a copy is built; LevelArt painted them all with the level.
using SpriteSource = std::function<SpritePtr()>;

// The function captures its arguments by value because the prefab outlives this call. The sprite
// source runs once for each copy built, not here.
PrefabPtr Visual(std::string name, SpriteSource sprite, int layer) {
    return Prefab::Make(name, [name, sprite, layer](Scene& scene) {
        GameObject* o = scene.Create(name);
        AddSprite(o, sprite(), layer)->upright = true;
        return o;
    });
}

// Like Visual, but on the effect layer and with an EffectFader that receives the life in seconds
// and the from and to values. A burst therefore needs no further set-up from whoever copies it.
PrefabPtr OneShot(std::string name, SpriteSource sprite, float life, float from, float to) {
    return Prefab::Make(name, [name, sprite, life, from, to](Scene& scene) {
        GameObject* o = scene.Create(name);
        AddSprite(o, sprite(), ArtLayers::Effect)->upright = true;
        o->AddComponent<EffectFader>(life, from, to);
        return o;
    });
}

// A marker object: the follower on the root, its picture on an upright child it switches.
PrefabPtr Marker(std::string name, std::function<std::vector<SpritePtr>()> sprites, float spin) {
    // The picture starts as the first sprite of the list, or with none if the list is empty. The
    // follower gets both the list and the renderer, which it needs to change the picture later.
    return Prefab::Make(name, [name, sprites, spin](Scene& scene) {
        GameObject* root = scene.Create(name);
        auto* follower = root->AddComponent<BoosterFollower>();
        follower->sprite = sprites();
        GameObject* picture = scene.Create("Image", root);
        SpriteRenderer* r =
            AddSprite(picture, follower->sprite.empty() ? nullptr : follower->sprite[0], ArtLayers::Marker);
        r->upright = spin == 0;
        // Upright and spinning exclude each other: a picture held upright could not show the turn.
        // A spin of 0 therefore gives an upright picture without a Spinner.
        if (spin != 0) picture->AddComponent<Spinner>(spin);
        follower->image = r;
        return root;
    });
}

// There is no default case, so a value without a case of its own falls through to the null return
// and adds nothing to the root.
lumo::Item* AddItem(GameObject* root, ItemKind kind) {
    switch (kind) {
        case ItemKind::Backward:
            return root->AddComponent<ItemBackward>();
        case ItemKind::Pause:
            return root->AddComponent<ItemPause>();
        case ItemKind::Bomb:
            return root->AddComponent<ItemBomb>();
        case ItemKind::Color:
            return root->AddComponent<ItemColor>();
        case ItemKind::MultiColor:
            return root->AddComponent<ItemMultiColor>();
        case ItemKind::RainBomb:
            return root->AddComponent<ItemRainBomb>();
        case ItemKind::Coin:
            return root->AddComponent<ItemCoin>();
    }
    return nullptr;
}

// Must follow the numbering of ItemKind, since FieldItem looks the name up by the kind's number.
const char* kItemNames[ITEM_KIND_COUNT] = {"ItemBackward",   "ItemPause",    "ItemBomb", "ItemColor",
                                           "ItemMultiColor", "ItemRainBomb", "ItemCoin"};

}  // namespace

// With the item centred on its ball, a shot touches the item at ITEM_RADIUS + RADIUS from that
// centre and meets the ball at SPACING. The difference must exceed the way flown in one step of
// 1/60 second, 0.2 at the present speed. A faster shot or a smaller item fails here at compile
// time instead of letting the ball be hit first.
static_assert(LevelTemplates::ITEM_RADIUS + Sphere::RADIUS - Sphere::SPACING > Sphere::FLYING_SPEED / 60.f,
              "a shot at a covered ball touches the item a step before the ball");

PrefabPtr LevelTemplates::FieldItem(ItemKind kind) {
    // Keeps the index of both the token picture and the name table within 0 .. ITEM_KIND_COUNT -
    // 1.
    const int k = std::clamp(int(kind), 0, ITEM_KIND_COUNT - 1);
    // Painted now, with the level, not when the first item appears.
    SpritePtr picture = ItemArt::Token(k);
    const std::string name = kItemNames[k];
    // The captured picture is shared by the copies, unlike in Visual, where each copy asks its
    // source again.
    return Prefab::Make(name, [name, kind, picture](Scene& scene) {
        GameObject* root = scene.Create(name);
        root->tag = "Item";
        AddItem(root, kind);
        root->AddComponent<CircleCollider>(ITEM_RADIUS);
        AddSprite(scene.Create("Sprite", root), picture, ArtLayers::Item)->upright = true;
        return root;
    });
}

// The speed passed on is 0, which matters only for the Trace type; TraceBall is the builder for a
// trace ball that has a speed.
PrefabPtr LevelTemplates::Ball(Sphere::Type type, int colorIndex) {
    return Prefab::Make(BallName(type, colorIndex),
                        [type, colorIndex](Scene& scene) { return BuildBall(scene, type, colorIndex, 0.f); });
}

// Both trace templates carry the same object name and differ only in speed. The colour index 0 is
// not used for this type.
PrefabPtr LevelTemplates::TraceBall(float speed) {
    return Prefab::Make("Trace",
                        [speed](Scene& scene) { return BuildBall(scene, Sphere::Type::Trace, 0, speed); });
}

PrefabPtr LevelTemplates::Shadow() {
    return Visual("BallShadow", EffectArt::Shadow, ArtLayers::Shadow);
}

// Copies start with picture Ice(1); Fill stores the whole set of layers beside this prefab, in
// iceCoverSprites.
PrefabPtr LevelTemplates::IceCover() {
    return Visual(
        "IceCover", [] { return CoverArt::Ice(1); }, ArtLayers::Cover);
}

PrefabPtr LevelTemplates::ProtectCover() {
    return Visual(
        "ProtectCover", [] { return CoverArt::Protect(1); }, ArtLayers::Cover);
}

// The index is kept in the sprite source and read when a copy is built. Fill uses -1 for the
// neutral burst and 0 .. COLORS - 1 for the coloured ones.
PrefabPtr LevelTemplates::Explosion(int colorIndex) {
    return OneShot(
        "Explosion", [colorIndex] { return EffectArt::Explosion(colorIndex); }, EXPLOSION_LIFE, 0.5f, 1.25f);
}

// The choice is between two painting functions, not two pictures, so nothing is fetched until a
// copy is built.
PrefabPtr LevelTemplates::BreakEffect(bool ice) {
    return OneShot(ice ? "BreakIce" : "BreakProtect", ice ? EffectArt::IceShards : EffectArt::MetalShards,
                   BREAK_LIFE, 0.7f, 1.3f);
}

PrefabPtr LevelTemplates::ColorExplosion() {
    return OneShot("ColorExplosion", EffectArt::ColorBurst, EXPLOSION_LIFE, 0.5f, 1.25f);
}

// Lasts half as long again as an ordinary burst: 0.45 x 1.5 = 0.675 seconds. The long-run burst
// has the same life.
PrefabPtr LevelTemplates::BombExplosion() {
    return OneShot("BombExplosion", EffectArt::BombBlast, EXPLOSION_LIFE * 1.5f, 0.4f, 1.3f);
}

PrefabPtr LevelTemplates::LongRunExplosion() {
    return OneShot("LongSameExplosion", EffectArt::LongRunBurst, EXPLOSION_LIFE * 1.5f, 0.5f, 1.4f);
}

PrefabPtr LevelTemplates::ShieldHit() {
    return OneShot("EffectShield", EffectArt::MetalShards, BREAK_LIFE, 0.6f, 1.4f);
}

PrefabPtr LevelTemplates::CoatHit() {
    return OneShot("CoatHit", EffectArt::CoatSplash, BREAK_LIFE, 0.5f, 1.2f);
}

PrefabPtr LevelTemplates::SmokeHole() {
    return Prefab::Make("SmokeHole", [](Scene& scene) {
        GameObject* root = scene.Create("SmokeHole");
        SpritePtr smoke = EffectArt::Smoke();
        // Two puffs turning against each other read as smoke curling out of the pit.
        for (int i = 0; i < 2; ++i) {
            GameObject* puff = scene.Create("Puff", root);
            // The loop index is also the sorting order, so the smaller, fainter puff (scale 0.8,
            // alpha 0.6) lies over the larger one (1.1, 0.9). The opposite signs of the spins, 40
            // and -65, make them turn against each other.
            SpriteRenderer* r = AddSprite(puff, smoke, ArtLayers::Effect, i);
            r->color.a = i == 0 ? 0.9f : 0.6f;
            puff->transform().localScale = glm::vec3(i == 0 ? 1.1f : 0.8f);
            puff->AddComponent<Spinner>(i == 0 ? 40.f : -65.f, 0.08f, i == 0 ? 1.6f : 1.1f);
        }
        return root;
    });
}

PrefabPtr LevelTemplates::HiddenReveal() {
    return OneShot("HiddenExplosion", EffectArt::Reveal, EXPLOSION_LIFE, 0.6f, 1.2f);
}

PrefabPtr LevelTemplates::BoosterMarker() {
    return Marker(
        "BoosterFollower",
        [] {
            std::vector<SpritePtr> out;
            // The place in the list is the booster type's number, and the bound includes Backward
            // itself. A type numbered after Backward would need this bound and the length in
            // ColorChangeMarker raised.
            for (int i = 0; i <= int(BallBoosterType::Backward); ++i)
                out.push_back(EffectArt::BoosterMarker(i));
            return out;
        },
        0.f);
}

PrefabPtr LevelTemplates::ColorChangeMarker() {
    // Whatever the booster type it is given, the colour-change ring looks the same.
    return Marker(
        "ChangeColorFX",
        [] {
            // As long as the list in BoosterMarker, with the same ring in each place, so a booster
            // type that is valid there is valid here.
            return std::vector<SpritePtr>(size_t(BallBoosterType::Backward) + 1,
                                          EffectArt::ColorChangeMarker());
        },
        60.f);
}

PrefabPtr LevelTemplates::Shield(int colorIndex) {
    // Out-of-range colours go to the nearest end: -1 becomes 0 and 7 becomes 4. The clamped number
    // sets both the shield's type and its picture, so the two agree.
    const int k = std::clamp(colorIndex, 0, BallArt::COLORS - 1);
    return Prefab::Make("Shield", [k](Scene& scene) {
        GameObject* root = scene.Create("Shield");
        root->tag = "Shield";
        auto* shield = root->AddComponent<KhienBall>();
        shield->type = KhienBall::Type(k);
        root->AddComponent<CircleCollider>(SHIELD_RADIUS);
        // The shield turns to face along the track, so its picture turns with it.
        AddSprite(scene.Create("Sprite", root), ShieldArt::Intact(k), ArtLayers::Cover);
        return root;
    });
}

void LevelTemplates::Fill(MonoUtils& registry, ChainTemplates& templates, int colorsInPlay) {
    using T = Sphere::Type;
    // At least one colour remains, so spheres is never left empty: 0 gives 1, and 9 gives 5.
    const int n = std::clamp(colorsInPlay, 1, BallArt::COLORS);
    templates.spheres.clear();
    // Relies on the normal colours being the first values of Sphere::Type, in colour order.
    for (int i = 0; i < n; ++i) templates.spheres.push_back(Ball(T(i)));
    templates.sphereColors.clear();
    templates.sphereMaterials.clear();
    templates.sphereExplosionColors.clear();
    // Runs over all the colours, not just the n in play. With colorsInPlay = 3, spheres has three
    // entries while these three lists have five.
    for (int i = 0; i < BallArt::COLORS; ++i) {
        templates.sphereColors.push_back(Ball(T::Color, i));
        templates.sphereMaterials.push_back(BallArt::Normal(i));
        templates.sphereExplosionColors.push_back(Explosion(i));
    }
    templates.pusher = Ball(T::Pusher);
    templates.multiColor = Ball(T::MultiColor);
    templates.bomb = Ball(T::Bomb);
    templates.hidden = Ball(T::Hidden);
    templates.black = Ball(T::Black);
    templates.BanhSet = Ball(T::BanhSet);
    templates.convat = Ball(T::Convat);
    // The first entry is for levels with one track, the second for those with two.
    templates.trace = {TraceBall(TRACE_SPEED_ONE_TRACK), TraceBall(TRACE_SPEED_TWO_TRACKS)};

    templates.sphereExplosion = Explosion(-1);
    templates.ballShadow = Shadow();
    templates.iceCover = IceCover();
    templates.iceCoverSprites = CoverArt::IceLayers();
    templates.protectCover = ProtectCover();
    templates.protectCoverSprites = CoverArt::ProtectLayers();
    // Break effects are indexed by the layers left after the break: 0 .. LAYERS - 1.
    templates.breakIceFx.assign(CoverArt::LAYERS, BreakEffect(true));
    // One prefab fills all the places of its list, so the break looks the same however many layers
    // are left.
    templates.breakProtectFx.assign(CoverArt::LAYERS, BreakEffect(false));
    templates.smokeHolePrefab = SmokeHole();
    templates.hiddenExplosion = HiddenReveal();
    templates.boosterFollower = BoosterMarker();
    templates.changeColorFX = ColorChangeMarker();
    templates.shieldPrefab.clear();
    // One shield per colour, again independent of colorsInPlay, so the place in the list is the
    // shield's colour.
    for (int i = 0; i < BallArt::COLORS; ++i) templates.shieldPrefab.push_back(Shield(i));
    templates.BrokenShield = ShieldArt::BrokenByColor();
    templates.effectShield = ShieldHit();
    templates.colorExplosion = ColorExplosion();
    templates.bombExplosion = BombExplosion();
    registry.longSameExplosion = LongRunExplosion();
    // Its copies are built during play: the burst is painted with the level.
    EffectArt::LongRunBurst();
    templates.boss3FireHit = CoatHit();
    // The bomb rain drops bomb balls; what one does on touching the chain is the bomb's own rule.
    registry.rainBomb = Ball(T::Bomb);
    registry.items.clear();
    // Stops before Coin, which gets its own field below. Any list entry k is thus ItemKind(k), and
    // a draw from this list cannot yield a coin.
    for (int k = 0; k < int(ItemKind::Coin); ++k) registry.items.push_back(FieldItem(ItemKind(k)));
    registry.coinItem = FieldItem(ItemKind::Coin);
}

// Only the colour-changer reads colorIndex; a normal ball's colour is its type number. WillExplode
// and values without a case end at Normal(-1).
SpritePtr LevelTemplates::BallPicture(Sphere::Type type, int colorIndex) {
    using T = Sphere::Type;
    switch (type) {
        case T::Sphere1:
        case T::Sphere2:
        case T::Sphere3:
        case T::Sphere4:
        case T::Sphere5:
            return BallArt::Normal(int(type));
        case T::Pusher:
            // The body alone: BuildBall adds the wheels and returns for a pusher before it would
            // ask for this picture.
            return BallArt::PusherBody();
        case T::MultiColor:
            return BallArt::Wild();
        case T::Bomb:
            return BallArt::Bomb();
        case T::Trace:
            return BallArt::Trace();
        case T::Color:
            return BallArt::ColorChanger(colorIndex);
        case T::Hidden:
            return BallArt::Hidden();
        case T::Black:
            return BallArt::Black();
        case T::Convat:
            return BallArt::Target();
        case T::BanhSet:
            return BallArt::Breaker();
        case T::WillExplode:
            break;
    }
    return BallArt::Normal(-1);
}

}  // namespace lumo
