#pragma once
#include <string>

#include "platform/Sprite.h"

namespace lumo {

// The compliment banners (a ribbon in its own colour with the words on it, one per compliment), the
// sparks a bonus sends to the score and the star badge they fly into.
class ComplimentArt {
public:
    static constexpr int BANNERS = 7;
    // Pixels of a banner picture: one per canvas pixel, as the banner is shown (7 x 1.8 units).
    static constexpr int WIDTH = 700, HEIGHT = 180;
    static constexpr float PIXELS_PER_UNIT = 100.f;
    // The words are written on one line at the largest size up to MAX_FONT (in steps of FONT_STEP)
    // that fits TEXT_WIDTH.
    static constexpr int TEXT_WIDTH = 507;
    static constexpr int MAX_FONT = 79, MIN_FONT = 37, FONT_STEP = 3;

    // Banner `type` (0..6, the compliment numbering; others take the first colours) with `words`.
    // Painted once per type and words.
    static SpritePtr Banner(int type, const std::string& words);
    // The font size the words are written at (MIN_FONT when even that is too wide).
    static int FontSize(const std::string& words);
    static SpritePtr Spark();
    static SpritePtr ScoreBadge();
};

}  // namespace lumo
