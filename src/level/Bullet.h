#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace lumo {

class GameObject;

// A straight-flying boss shot: towards a target, or straight down, with at most one bounce back up
// from a given height. It removes itself after `timeToDestroy` seconds.
class Bullet : public Component {
public:
    enum class BulletDirection { MoveToPlayer = 0, TopDown = 1 };

    float speed = 2;
    float timeToDestroy = 5;
    bool bouncing = false;  // from the template
    float bouncingY = -5;
    bool isBounced = false;
    glm::vec2 _dir{0.f};

    void Init(float speed, GameObject* target, BulletDirection direction);
    void Update() override;
};

}  // namespace lumo
