#pragma once
#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Sprite.h"

namespace lumo {

// The speech bubble of the level's tips: a cream rounded box with a bronze rim and a soft shadow,
// with or without a short arrow on its left or right edge pointing at what the tip is about. Sizes
// are canvas pixels; each picture is painted at the size it is shown and shared.
class TipArt {
public:
    enum class Arrow { None, Left, Right };

    // How far the arrow reaches out of the box, and how wide it is where it leaves it.
    static constexpr float ARROW_LENGTH = 30.f;
    static constexpr float ARROW_WIDTH = 50.f;
    static constexpr float CORNER = 30.f;
    static constexpr float RIM = 4.f;
    // Dark ink that reads on the cream.
    static constexpr Color INK{0.20f, 0.13f, 0.10f, 1.f};

    // The picture's full size: the box, plus the arrow's length on its side.
    static glm::vec2 Size(glm::vec2 box, Arrow arrow);
    // A bubble whose box is `box` pixels; pictures of one size and side are painted once.
    static SpritePtr Bubble(glm::vec2 box, Arrow arrow);
};

}  // namespace lumo
