/*
 * Destroys the coin's object when its move reports completion.
 */
#include "level/Coin.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lumo {

void Coin::OnMoveComplete() {
    gameObject()->scene()->Destroy(gameObject());
}

}  // namespace lumo
