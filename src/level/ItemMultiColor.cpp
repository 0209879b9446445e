/*
 * Runs the common item step, then asks the shooter for wild balls.
 */
#include "level/ItemMultiColor.h"

#include "level/BallShooter.h"

namespace lumo {

void ItemMultiColor::DoTask() {
    Item::DoTask();
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->CreateMultiColors();
}

}  // namespace lumo
