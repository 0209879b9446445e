/*
 * A press moves the cannon to this object's position, then sets the shooter, if there is one, to
 * Up.
 */
#include "level/OnDetectBar.h"

#include "level/BallShooter.h"
#include "level/Canon.h"
#include "platform/PointerEvents.h"

namespace lumo {

void OnDetectBar::Awake() {
    PointerEvents::Ensure();
}

void OnDetectBar::OnMouseDown() {
    Canon::MoveTo(transform().position());
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->type = BallShooter::Type::Up;
}

}  // namespace lumo
