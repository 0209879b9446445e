#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

// The level controller. For now it only keeps the count of balls lost into the hole; the scoring,
// win and loss rules build on it.
class MainController : public Component {
public:
    static Ref<MainController> instance;

    void Awake() override;

    // Balls lost into a hole.
    int numBallFallHoles = 0;

    // A chain ball was destroyed after passing the end of its track (pushers and trace balls are not
    // reported).
    void IncreaseFallingHole();
};

}  // namespace lumo
