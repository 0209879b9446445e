#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneSingleton.h"
#include "platform/Sprite.h"

namespace lumo {

class Collider;
class SpriteRenderer;
class GameObject;

// A drifting flower seed: it moves with the flower's velocity until its marker (`vitridung`) has
// sunk to the flower's stop height, then rests there, ready (`nobom`). A ball that touches it while
// it rests turns the shooter's current ball into a bomb, and the seed goes.
class Flowerboster : public Component {
public:
    static SceneSingleton<Flowerboster> instance;  // the latest seed

    Ref<GameObject> vitridung;  // the point whose height is tested; the seed itself when unset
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
