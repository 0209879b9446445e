#include "level/MonoUtils.h"

namespace lumo {

Ref<MonoUtils> MonoUtils::instance;

void MonoUtils::Awake() { instance = this; }

}  // namespace lumo
