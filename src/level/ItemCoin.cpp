#include "level/ItemCoin.h"

namespace lumo {

void ItemCoin::DoTask() {
    Item::DoTask();
}

}  // namespace lumo
