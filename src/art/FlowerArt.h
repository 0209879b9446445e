#pragma once
#include "platform/Sprite.h"

namespace lumo {

// The flower that drops bomb seeds, in parts a skeleton can move: a mound of soil, the stem (its
// pivot at the foot, so it sways from there), two leaves and the head's petals (pivots at their
// bases, so they open by turning), the heart, and the seed. Drawn once at 200 pixels per unit and
// shared; sizes are world units.
class FlowerArt {
public:
    static constexpr float PIXELS_PER_UNIT = 200.f;
    static constexpr float STEM_LENGTH = 1.2f;  // foot to bud
    static constexpr float SEED_RADIUS = 0.24f;

    static SpritePtr Soil();
    static SpritePtr Stem();
    static SpritePtr Leaf();
    // A front petal (the right one; the left is the same flipped) and the wider back petal.
    static SpritePtr Petal();
    static SpritePtr BackPetal();
    static SpritePtr Heart();
    // A seed on its way, and at rest (ready: a golden rim says a touch will pay off).
    static SpritePtr Seed(bool ready);
};

}  // namespace lumo
