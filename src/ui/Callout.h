#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace lumo {

class GameObject;
class UiImage;

// Keeps a speech bubble beside a world object: this object's UiElement (a root element of the
// canvas) is the bubble's box, vertically centred on the object, on the side with more room, and
// `picture` (a child) is the bubble drawn with its arrow on the side facing the object. It follows
// the object every frame, so a cannon that slides along its bar keeps its bubble; near the canvas's
// top or bottom the bubble stays on the canvas.
class Callout : public Component {
public:
    Ref<GameObject> target;
    Ref<UiImage> picture;
    // Canvas pixels from the target's centre to the tip of the arrow, and how far the arrow reaches
    // out of the box.
    float gap = 0.f;
    float arrowLength = 0.f;
    // The bubble with its arrow on the left (shown right of the target) and on the right.
    SpritePtr arrowLeft, arrowRight;

    void Start() override { Place(); }
    void LateUpdate() override { Place(); }
    // Moves the bubble to the target now; nothing without a target or a UiElement.
    void Place();
    // Whether the bubble stands right of its target, its arrow pointing left.
    bool pointsLeft() const { return pointsLeft_; }

private:
    bool pointsLeft_ = true;
};

}  // namespace lumo
