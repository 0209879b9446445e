#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace lumo {

// Draws a sprite at its object's world position, z-rotation and scale, tinted by `color`.
// Draw order: sortingLayer, then sortingOrder, then larger z first (further from the viewer),
// then creation order.
class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    Color color = Color::White();
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    // Drawn upright whatever the object's rotation: shaded balls keep their light from the top left
    // while the ball object spins.
    bool upright = false;
    // Set by the builders of what stays put for a whole level (the backdrop, the tracks): such sprites
    // at the back of the draw order are kept in one picture instead of being drawn every frame.
    // Changing one still works, it only costs that picture being drawn again.
    bool isStatic = false;
};

}  // namespace lumo
