#pragma once
#include "platform/Sprite.h"

namespace lumo {

// The gold coin of the coin rewards: the coins that fly from a coin item and the counter they fly
// to at the top of the level screen.
class CoinArt {
public:
    // A flying coin, about a ball and a half across.
    static SpritePtr Coin();
    // The coin counter's badge: a larger coin on a dark round plate.
    static SpritePtr CounterBadge();
};

}  // namespace lumo
