/*
 * Runs the common item step, then starts the bomb rain on the registry.
 */
#include "level/ItemRainBomb.h"

#include "level/MonoUtils.h"

namespace lumo {

void ItemRainBomb::DoTask() {
    Item::DoTask();
    if (MonoUtils* registry = MonoUtils::instance.get()) registry->StartCoroutine(registry->RainBomb());
}

}  // namespace lumo
