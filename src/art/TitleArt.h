#pragma once
#include "platform/Sprite.h"

namespace lumo {

// The home screen's pictures, painted once on first use and shared: the night-blue backdrop with
// soft out-of-focus lights, and a white halo that the title's balls wear, tinted, to glow.
class TitleArt {
public:
    // Portrait, drawn at half the canvas size; it is stretched over the whole canvas.
    static SpritePtr Backdrop();
    // A round soft glow, opaque in the middle and fading out to the edge.
    static SpritePtr Halo();
};

}  // namespace lumo
