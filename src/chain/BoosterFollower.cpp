/*
 * Init picks the marker's picture and places it; Update then copies the ball's position.
 */
#include "chain/BoosterFollower.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lumo {

void BoosterFollower::Init(GameObject* followed, BallBoosterType type) {
    target = followed;
    const int i = int(type);
    // A type with no picture in the list leaves the renderer's present sprite as it is.
    if (SpriteRenderer* r = image.get())
        if (i >= 0 && i < int(sprite.size())) r->sprite = sprite[i];
    if (followed) transform().SetPosition(followed->transform().position());
}

void BoosterFollower::Update() {
    GameObject* t = target.get();
    if (!t) {
        gameObject()->scene()->Destroy(gameObject());
        return;
    }
    transform().SetPosition(t->transform().position());
}

}  // namespace lumo
