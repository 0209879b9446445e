#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/Color.h"
#include "platform/Sprite.h"

namespace lumo {

// Pictures and colours of a drawn track: the groove, the hole at its end and the marker at its
// entry.
class TrackArt {
public:
    // Groove: a wide dark band with a lighter line along its middle (world units).
    static constexpr float GROOVE_WIDTH = 0.66f;
    static constexpr float RIM_WIDTH = GROOVE_WIDTH + 0.08f;
    static constexpr float LINE_WIDTH = 0.12f;
    static constexpr float PIXELS_PER_UNIT = 100.f;
    static Color GrooveColor() { return {0.02f, 0.03f, 0.06f, 0.85f}; }
    static Color RimColor() { return {0.32f, 0.38f, 0.56f, 0.60f}; }
    // The rim of a track the designer gave a colour: white keeps the usual rim.
    static Color RimColor(Color tint) {
        return tint == Color::White() ? RimColor() : tint.WithAlpha(RimColor().a);
    }
    static Color LineColor() { return {0.40f, 0.48f, 0.70f, 0.40f}; }

    // The groove of one track (rim, dark band and middle line), painted once when the level loads.
    // Each pixel takes its colour from its distance to the track, so sharp bends come out as one
    // even band with round corners: no strip ends overlap to darken a wedge. The picture is cut into
    // square tiles side by side and only the tiles the groove reaches are kept: a track winding over
    // the field leaves most of its box empty.
    static constexpr int TILE_PIXELS = 64;
    struct Tile {
        SpritePtr sprite;
        glm::vec3 centre{0.f};  // where the tile's middle lies in the world
    };
    struct Groove {
        std::vector<Tile> tiles;
    };
    static Groove PaintGroove(const std::vector<glm::vec3>& points, Color rim);

    // A dark pit with a bronze rim, 1 unit across.
    static SpritePtr Hole();
    // A glowing gate where balls come in.
    static SpritePtr Entry();
};

}  // namespace lumo
