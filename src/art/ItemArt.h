#pragma once
#include "platform/Color.h"
#include "platform/Sprite.h"

namespace lumo {

// Pictures of the field items: a round token in the kind's colour with a glossy rim, a soft glow
// round it so it stands out on any backdrop, and a white icon saying what it does. Kinds by number:
// 0 backward roll (arrows back), 1 pause (two bars), 2 bomb, 3 colour changer (a paint drop),
// 4 wild balls (a rainbow), 5 bomb rain (bombs falling), 6 coins (a gold coin with a star).
// Each picture is drawn once and shared.
class ItemArt {
public:
    static constexpr int KINDS = 7;
    static constexpr float PIXELS_PER_UNIT = 200.f;
    // The token's radius on the field, world units (the glow reaches a quarter beyond).
    static constexpr float RADIUS = 0.38f;

    // The kind's colour (the coin's gold beyond the range).
    static Color Tint(int kind);
    static SpritePtr Token(int kind);
};

}  // namespace lumo
