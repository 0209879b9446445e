#pragma once
#include "platform/Sprite.h"

namespace lumo {

// Pictures of the level map. Each is painted once, on first use, and shared by every button and
// decoration that shows it, so a map of hundreds of levels paints a dozen small pictures.
class MapArt {
public:
    // Size in pixels of the level badge pictures (square).
    static constexpr int BADGE_PX = 156;

    // A round level badge: open (a glossy gem in a gold rim; every tenth level a ruby one) or locked
    // (grey stone with a padlock).
    static SpritePtr OpenBadge();
    static SpritePtr MilestoneBadge();
    static SpritePtr LockedBadge();
    // A small stepping stone of the path between levels.
    static SpritePtr PathStone();
    // A golden halo with sparkles, drawn round the next level to play.
    static SpritePtr Highlight();
    // Decorations beside the path.
    enum class Decoration { Tree, Bush, Rock, Flowers, Pine };
    static constexpr int kDecorationCount = 5;
    static SpritePtr DecorationPicture(Decoration kind);
    // The size it is painted at (square), which is the size it shows at.
    static int DecorationPx(Decoration kind);
};

}  // namespace lumo
