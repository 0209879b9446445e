/*
 * Runs the common item step, then asks the shooter for a bomb.
 */
#include "level/ItemBomb.h"

#include "level/BallShooter.h"

namespace lumo {

void ItemBomb::DoTask() {
    Item::DoTask();
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->CreateBomb();
}

}  // namespace lumo
