#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

class GameObject;

// Keeps its object at a fixed offset from a target, after the target has moved for the frame. An
// effect made on a ball that rolls on uses it; once the target is gone the object stays where it was
// last put (the effect's own life removes it).
class FollowTarget : public Component {
public:
    Ref<GameObject> target;
    glm::vec3 offset{0.f};

    FollowTarget() = default;
    FollowTarget(GameObject* followed, glm::vec3 off) : target(followed), offset(off) {}

    void LateUpdate() override;
};

}  // namespace lumo
