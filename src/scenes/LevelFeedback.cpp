/*
 * Prepares what celebrates a good shot: the compliment banner, the flying sparks and coins, the
 * bonus text and the badges where the flights land. Build creates the banner and the badges at
 * once, but sparks, coins and bonus texts are only templates, copied later in play. It leaves its
 * results in the MainController and the MonoUtils registry, which is how the rest of the level
 * reaches them. Words are looked up while building, so they stay in the language chosen at that
 * moment.
 */
#include "scenes/LevelFeedback.h"

#include <vector>

#include "art/ArtLayers.h"
#include "art/CoinArt.h"
#include "art/ComplimentArt.h"
#include "level/BonusText.h"
#include "level/Coin.h"
#include "level/Compliment.h"
#include "level/FlightSpark.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "level/SpawnAndMoveObjects.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "services/Localization.h"

namespace lumo {

namespace {

// Over the balls, the markers and the effects on the track; what flies to the top passes over the
// banner.
constexpr int kBannerLayer = ArtLayers::Marker + 5;
// Five above the banner and five below the bonus text, so flying pictures pass between the two.
constexpr int kFlyingLayer = ArtLayers::Marker + 10;
constexpr int kBonusTextLayer = ArtLayers::Marker + 15;
constexpr float kBonusWordBelow = 0.42f;

// The index is both the ComplimentType value and the banner number given to ComplimentArt, so the
// order matters. Too many keys would not compile, but too few would leave null entries at the end.
const char* const kBannerKeys[ComplimentArt::BANNERS] = {
    "compliment.three_hit", "compliment.four_hit",  "compliment.good_job", "compliment.great",
    "compliment.well_done", "compliment.excellent", "compliment.awesome",
};

SpriteRenderer* AddSprite(GameObject* o, SpritePtr sprite, int layer) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayer = layer;
    r->upright = true;
    return r;
}

// A picture that flies and removes itself on arrival (the handler type H).
template <class H>
PrefabPtr Flyer(const std::string& name, SpritePtr picture) {
    // Captured by value, because the builder runs long after this function has returned.
    return Prefab::Make(name, [name, picture](Scene& scene) {
        GameObject* o = scene.Create(name);
        AddSprite(o, picture, kFlyingLayer);
        o->AddComponent<H>();
        return o;
    });
}

SpawnAndMoveObjects* AddFlight(GameObject* on, PrefabPtr copies, int quality, float gap, float speed) {
    auto* flight = on->AddComponent<SpawnAndMoveObjects>();
    flight->objectTemplate = std::move(copies);
    flight->quality = quality;
    flight->gapTime = gap;
    flight->tweenArgs.speed = speed;
    flight->tweenArgs.easeType = EaseType::linear;
    return flight;
}

}  // namespace

std::string LevelFeedback::BannerKey(ComplimentType type) {
    const int i = int(type);
    // A type outside the list, such as -1, gets the first banner's key instead of reading past the
    // array.
    return i >= 0 && i < ComplimentArt::BANNERS ? kBannerKeys[i] : kBannerKeys[0];
}

PrefabPtr LevelFeedback::Spark() {
    return Flyer<FlightSpark>("BonusSpark", ComplimentArt::Spark());
}

PrefabPtr LevelFeedback::FlyingCoin() {
    return Flyer<Coin>("Coin", CoinArt::Coin());
}

PrefabPtr LevelFeedback::BonusTextTemplate() {
    // Looked up once, outside the builder, so every copy shows the same word without another
    // search.
    const std::string word = Localization::Text(BONUS_WORD_KEY);
    return Prefab::Make("BonusText", [word](Scene& scene) {
        GameObject* root = scene.Create("BonusText");
        GameObject* amount = scene.Create("Amount", root);
        auto* big = amount->AddComponent<TextLabel>("", 60.f, Color{1.f, 0.88f, 0.3f, 1});
        big->bold = true;
        big->sortingLayer = kBonusTextLayer;
        GameObject* label = scene.Create("Word", root);
        label->transform().localPosition = {0.f, -kBonusWordBelow, 0.f};
        auto* small = label->AddComponent<TextLabel>(word, BONUS_WORD_SIZE, Color{1.f, 0.97f, 0.85f, 1});
        small->bold = true;
        small->sortingLayer = kBonusTextLayer;
        // Added once both labels exist beneath the root. The amount starts empty, as it differs
        // from one bonus to the next.
        root->AddComponent<BonusText>();
        return root;
    });
}

void LevelFeedback::Build(Scene& scene, MainController& controller, MonoUtils& registry) {
    // The banner: hidden while its animator rests, one picture per compliment.
    GameObject* banner = scene.Create("Compliment");
    banner->transform().SetPosition(BANNER_AT);
    auto* compliment = banner->AddComponent<Compliment>();
    compliment->anim = banner->AddComponent<Animator>();
    SpriteRenderer* picture = AddSprite(banner, nullptr, kBannerLayer);
    // Fully transparent at first, so nothing shows before the animator plays, even once a sprite
    // has been set.
    picture->color.a = 0;
    compliment->sRenderer = picture;
    for (int i = 0; i < ComplimentArt::BANNERS; ++i)
        compliment->sprites.push_back(ComplimentArt::Banner(i, Localization::Text(kBannerKeys[i])));
    controller.compliment = compliment;

    GameObject* own = controller.gameObject();
    // Both flights are components of the same type on the controller's object, so they are told
    // apart by these stored pointers and not by a component search.
    controller.bonusSparks = AddFlight(own, Spark(), SPARKS, SPARK_GAP, SPARK_SPEED);
    registry.coinFlight = AddFlight(own, FlyingCoin(), COINS, COIN_GAP, COIN_SPEED);
    registry.bonusText = BonusTextTemplate();

    // Where the sparks and the coins land.
    GameObject* scoreBadge = scene.Create("ScoreBadge");
    // The score badge goes where the controller already sends its sparks, so scoreMoveTarget must
    // be set before Build. The coins work the other way round: Build sets their target from the
    // badge's place.
    scoreBadge->transform().SetPosition(controller.scoreMoveTarget);
    AddSprite(scoreBadge, ComplimentArt::ScoreBadge(), ArtLayers::Marker);
    registry.coinMoveTarget = COIN_BADGE_AT;
    GameObject* coinBadge = scene.Create("CoinBadge");
    coinBadge->transform().SetPosition(COIN_BADGE_AT);
    AddSprite(coinBadge, CoinArt::CounterBadge(), ArtLayers::Marker);
}

}  // namespace lumo
