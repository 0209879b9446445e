#pragma once
#include "platform/Sprite.h"

namespace lumo {

// Pictures of the cannon: a round bronze turret ring, a frog-like gunner seen from above facing
// up (+y), its bronze snout that holds the current ball, its eyes, the cradle on its back where the
// next ball waits, the bar of the bar modes and the station pads. Drawn once and shared, at one
// pixel per canvas pixel (100 per unit: a 1080-wide window shows them one to one, as it showed the
// halved copies of twice as fine pictures); the light comes from the top left like the balls'.
class CannonArt {
public:
    static constexpr float PIXELS_PER_UNIT = 100.f;
    // Sizes in world units the rig places the parts by.
    static constexpr float RING_RADIUS = 1.02f;
    static constexpr float BODY_RADIUS = 0.64f;
    static constexpr float SNOUT_LENGTH = 0.62f;  // from the body's centre to the muzzle's rim
    static constexpr float MUZZLE_Y = 0.66f;      // where the current ball sits
    static constexpr float CRADLE_Y = -0.40f;     // where the next ball waits
    static constexpr float EYE_X = 0.34f, EYE_Y = 0.30f;
    static constexpr float BAR_LENGTH = 10.4f;

    static SpritePtr Ring();
    static SpritePtr Body();
    static SpritePtr Snout();
    static SpritePtr Eye();
    static SpritePtr Cradle();
    static SpritePtr Bar();
    // Station pads: 0 turning (circle), 1 bar (arrows), 2 two-point.
    static SpritePtr StationPad(int kind);
};

}  // namespace lumo
