#pragma once
#include <string>

#include "platform/Sprite.h"

namespace lumo {

// The compliment banners (a ribbon in its own colour with the words on it, one per compliment), the
// sparks a bonus sends to the score and the star badge they fly into.
class ComplimentArt {
public:
    static constexpr int BANNERS = 7;
    static constexpr int WIDTH = 1050, HEIGHT = 270;  // pixels of a banner picture
    static constexpr float PIXELS_PER_UNIT = 150.f;
    // The words are written on one line at the largest size up to MAX_FONT that fits TEXT_WIDTH.
    static constexpr int TEXT_WIDTH = 760;
    static constexpr int MAX_FONT = 118, MIN_FONT = 56;

    // Banner `type` (0..6, the compliment numbering; others take the first colours) with `words`.
    // Painted once per type and words.
    static SpritePtr Banner(int type, const std::string& words);
    // The font size the words are written at (MIN_FONT when even that is too wide).
    static int FontSize(const std::string& words);
    static SpritePtr Spark();
    static SpritePtr ScoreBadge();
};

}  // namespace lumo
