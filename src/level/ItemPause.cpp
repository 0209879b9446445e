/*
 * Runs the common item step, then pauses the chains.
 */
#include "level/ItemPause.h"

#include "chain/SphereController.h"

namespace lumo {

void ItemPause::DoTask() {
    Item::DoTask();
    SphereController::Pause();
}

}  // namespace lumo
