/*
 * Notes the item's place before the common step, then sends coins from there.
 */
#include "level/ItemCoin.h"

#include "level/MonoUtils.h"
#include "platform/Transform.h"

namespace lumo {

void ItemCoin::DoTask() {
    const glm::vec3 from = transform().position();
    Item::DoTask();
    if (MonoUtils* registry = MonoUtils::instance.get()) registry->SendCoins(from);
}

}  // namespace lumo
