/*
 * A press moves the cannon to this object's position, then sets the shooter, if there is one, to
 * Rotate.
 */
#include "level/OnDetectCircle.h"

#include "level/BallShooter.h"
#include "level/Canon.h"
#include "platform/PointerEvents.h"

namespace lumo {

void OnDetectCircle::Awake() {
    PointerEvents::Ensure();
}

void OnDetectCircle::OnMouseDown() {
    Canon::MoveTo(transform().position());
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->type = BallShooter::Type::Rotate;
}

}  // namespace lumo
