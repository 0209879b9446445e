/*
 * Destroys the spark's object when its move reports completion.
 */
#include "level/FlightSpark.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lumo {

void FlightSpark::OnMoveComplete() {
    gameObject()->scene()->Destroy(gameObject());
}

}  // namespace lumo
