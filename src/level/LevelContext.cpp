#include "level/LevelContext.h"

namespace lumo {

LevelContext* LevelContext::Current() {
    return dynamic_cast<LevelContext*>(ChainContext::Current());
}

void LevelContext::Awake() {
    live_ = Claim();
}

void LevelContext::OnDestroy() {
    if (live_) Release();
    live_ = false;
}

}  // namespace lumo
