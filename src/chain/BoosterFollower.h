#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "record/BallBoosterType.h"

namespace lumo {

class GameObject;

// A marker that rides on a ball (a booster carrier or a colour-changing ball) and removes itself once
// the ball is gone.
class BoosterFollower : public Component {
public:
    std::vector<SpritePtr> sprite;  // picture per BallBoosterType
    Ref<SpriteRenderer> image;
    Ref<GameObject> target;

    // Shows the picture of `type` when there is one.
    void Init(GameObject* followed, BallBoosterType type);
    void Update() override;
};

}  // namespace lumo
