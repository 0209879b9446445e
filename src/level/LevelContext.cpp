#include "level/LevelContext.h"

namespace lumo {

LevelContext* LevelContext::Current() {
    return dynamic_cast<LevelContext*>(ChainContext::Current());
}

void LevelContext::Awake() {
    live_ = Claim();
    if (live_) lifetime = id();
}

void LevelContext::OnDestroy() {
    // First: whatever the teardown still raises reaches nobody.
    events.Clear();
    if (live_) Release();
    live_ = false;
}

}  // namespace lumo
