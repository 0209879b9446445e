#include "scenes/LevelArt.h"

#include "art/BallArt.h"
#include "art/CannonArt.h"
#include "art/CoinArt.h"
#include "art/ComplimentArt.h"
#include "art/CoverArt.h"
#include "art/EffectArt.h"
#include "art/FlowerArt.h"
#include "art/ItemArt.h"
#include "art/ShieldArt.h"
#include "art/TrackArt.h"
#include "record/BallBoosterType.h"

namespace lumo {

void LevelArt::Paint() {
    // Balls: the normal colours and the grey of an unknown one, then every special kind.
    for (int i = -1; i < BallArt::COLORS; ++i) {
        BallArt::Normal(i);
        BallArt::ColorChanger(i);
        EffectArt::Explosion(i);
    }
    for (auto* ball : {BallArt::Wild, BallArt::Bomb, BallArt::Hidden, BallArt::Black, BallArt::Target,
                       BallArt::Breaker, BallArt::PusherBody, BallArt::PusherWheel, BallArt::Trace})
        ball();
    for (int layers = 1; layers <= CoverArt::LAYERS; ++layers) {
        CoverArt::Ice(layers);
        CoverArt::Protect(layers);
    }
    for (int i = 0; i < BallArt::COLORS; ++i) {
        ShieldArt::Intact(i);
        ShieldArt::Broken(i);
    }
    for (int booster = 0; booster <= int(BallBoosterType::Backward); ++booster)
        EffectArt::BoosterMarker(booster);
    for (auto* effect :
         {EffectArt::Shadow, EffectArt::ColorBurst, EffectArt::BombBlast, EffectArt::LongRunBurst,
          EffectArt::CoatSplash, EffectArt::IceShards, EffectArt::MetalShards, EffectArt::Reveal,
          EffectArt::ColorChangeMarker, EffectArt::Smoke})
        effect();
    // The cannon and the track ends.
    for (auto* part : {CannonArt::Ring, CannonArt::Body, CannonArt::Snout, CannonArt::Eye, CannonArt::Cradle,
                       CannonArt::Bar, TrackArt::Hole, TrackArt::Entry})
        part();
    for (int kind = 0; kind < 3; ++kind) CannonArt::StationPad(kind);
    // Field items, the bonus sparks, the coins and their landing badges. The compliment banners
    // carry words in the player's language: LevelFeedback paints them when it builds the banner.
    for (int kind = 0; kind < ItemArt::KINDS; ++kind) ItemArt::Token(kind);
    for (auto* picture :
         {ComplimentArt::Spark, ComplimentArt::ScoreBadge, CoinArt::Coin, CoinArt::CounterBadge})
        picture();
}

}  // namespace lumo
