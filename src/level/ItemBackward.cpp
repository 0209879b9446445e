/*
 * Runs the common item step, then rolls the chains back.
 */
#include "level/ItemBackward.h"

#include "chain/SphereController.h"

namespace lumo {

void ItemBackward::DoTask() {
    Item::DoTask();
    SphereController::Backward();
}

}  // namespace lumo
