#include "level/LevelContext.h"

#include <cstdlib>

#include "platform/Log.h"

namespace lumo {

LevelContext* LevelContext::Current() {
    return dynamic_cast<LevelContext*>(ChainContext::Current());
}

LevelContext& LevelContext::Get() {
    LevelContext* c = Current();
    if (!c) {
        Log::Error("Level code ran with no level context: the level scene (or a test) must hold one");
        std::abort();
    }
    return *c;
}

void LevelContext::Awake() {
    live_ = Claim();
    if (live_) lifetime = id();
}

void LevelContext::OnDestroy() {
    // First: whatever the teardown still raises reaches nobody. The place is given up only when
    // the context's memory goes, so what goes with the level still finds its state.
    events.Clear();
}

}  // namespace lumo
