/*
 * The offset is added unrotated, so a target that turns doesn't swing it.
 */
#include "chain/FollowTarget.h"

#include "platform/GameObject.h"

namespace lumo {

void FollowTarget::LateUpdate() {
    if (GameObject* t = target.get()) transform().SetPosition(t->transform().position() + offset);
}

}  // namespace lumo
