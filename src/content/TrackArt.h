#pragma once
#include "platform/Color.h"
#include "platform/Sprite.h"

namespace lumo {

// Pictures and colours of a drawn track: the groove, the hole at its end and the marker at its
// entry.
class TrackArt {
public:
    // Groove: a wide dark band with a lighter line along its middle (world units).
    static constexpr float GROOVE_WIDTH = 0.66f;
    static constexpr float LINE_WIDTH = 0.12f;
    static Color GrooveColor() { return {0.02f, 0.03f, 0.06f, 0.85f}; }
    static Color RimColor() { return {0.32f, 0.38f, 0.56f, 0.60f}; }
    static Color LineColor() { return {0.40f, 0.48f, 0.70f, 0.40f}; }

    // A dark pit with a bronze rim, 1 unit across.
    static SpritePtr Hole();
    // A glowing gate where balls come in.
    static SpritePtr Entry();
};

}  // namespace lumo
