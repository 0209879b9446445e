#pragma once
#include <glm/glm.hpp>

#include "platform/Sprite.h"

namespace lumo {

// The pictures of the level's footer: the booster buttons' faces and icons, their count and "+"
// badges, and the ultimate button's ring and glow. Each is painted once at the size it is shown at
// (canvas pixels) and kept, so the footer paints nothing once the level is built.
class BoosterArt {
public:
    // The round face of a booster button; `pressed` is the look while held (sunk onto its lip).
    static SpritePtr Face(int diameter, bool pressed);
    // How far the face sinks while held.
    static float FaceSink(int diameter);
    // The icon of booster 0 .. 4 (rain, bomb, wild ball, colour-changer, roll back) and of the
    // ultimate (5, the breaker ball). The three ball boosters show the ball they load.
    static SpritePtr Icon(int booster, int size);
    // The round badge the stock count is written on.
    static SpritePtr CountBadge(int size);
    // The badge of an empty stock: a "+" (more from the shop).
    static SpritePtr PlusBadge(int size);
    // The ultimate's ring: the empty track (lit = false) and the charge that fills it.
    static SpritePtr Ring(int size, bool lit);
    // A soft golden halo behind a fully charged ultimate.
    static SpritePtr Glow(int size);
    // The dark band the footer's buttons sit on, fading out at its top.
    static SpritePtr Strip(glm::ivec2 size);
};

}  // namespace lumo
