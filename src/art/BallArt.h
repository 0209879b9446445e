#pragma once
#include "platform/Color.h"
#include "platform/Sprite.h"

namespace lumo {

// Ball pictures, drawn once on first use and shared. Drawn at twice the screen resolution
// (200 pixels per unit) so they stay crisp when scaled; a plain ball is 0.52 units across, the
// light comes from the top left.
class BallArt {
public:
    static constexpr int COLORS = 5;
    static constexpr float PIXELS_PER_UNIT = 200.f;
    // Ball radius in picture pixels, and the side of a plain ball picture (a little margin for
    // the anti-aliased edge).
    static constexpr int RADIUS_PX = 52;
    static constexpr int FRAME_PX = 108;

    // Body colour of normal colour 0..4 (blue, green, purple, red, yellow); grey outside.
    static Color Palette(int colorIndex);

    static SpritePtr Normal(int colorIndex);
    static SpritePtr Wild();
    static SpritePtr Bomb();
    static SpritePtr ColorChanger(int colorIndex);
    static SpritePtr Hidden();
    static SpritePtr Black();
    static SpritePtr Target();
    static SpritePtr Breaker();
    // Seen from above, facing +x: the body turns with the track, the wheels are separate parts.
    static SpritePtr PusherBody();
    static SpritePtr PusherWheel();
    static SpritePtr Trace();
};

}  // namespace lumo
