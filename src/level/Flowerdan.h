#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneSingleton.h"
#include "platform/Sprite.h"

namespace lumo {

class Collider;
class SpriteRenderer;

// A flying flower seed: it moves straight to the flower's target at `speed` and rests there, ready
// (`nobom`). A ball that touches it while it rests turns the shooter's current ball into a bomb, and
// the seed goes.
class Flowerdan : public Component {
public:
    static SceneSingleton<Flowerdan> instance;  // the latest seed

    float speed = 2.f;  // units per second
    bool nobom = false;
    // The seed's picture, and the look it takes once it rests (none: it keeps its look).
    Ref<SpriteRenderer> image;
    SpritePtr restingSprite;

    // The seed does its part: the shooter's current ball becomes a bomb and the seed goes (once).
    void Use();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnDestroy() override;
};

}  // namespace lumo
