/*
 * Turns a press into a cannon move: OnMouseDown also puts the shooter in Rotate mode and sets
 * istwodiem, which stays set until OnMouseUp clears it.
 */
#include "level/haidiem.h"

#include "level/BallShooter.h"
#include "level/Canon.h"
#include "platform/PointerEvents.h"

namespace lumo {

void haidiem::Awake() {
    PointerEvents::Ensure();
}

void haidiem::OnMouseDown() {
    Canon::MoveTo(transform().position());
    if (BallShooter* shooter = BallShooter::instance.get()) {
        shooter->type = BallShooter::Type::Rotate;
        shooter->istwodiem = true;
    }
}

void haidiem::OnMouseUp() {
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->istwodiem = false;
}

}  // namespace lumo
