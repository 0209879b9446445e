/*
 * Runs the common item step, then asks the shooter for a colour changer.
 */
#include "level/ItemColor.h"

#include "level/BallShooter.h"

namespace lumo {

void ItemColor::DoTask() {
    Item::DoTask();
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->CreateColor();
}

}  // namespace lumo
