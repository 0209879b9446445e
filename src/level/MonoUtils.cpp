#include "level/MonoUtils.h"

#include "level/LevelContext.h"

namespace lumo {

Ref<MonoUtils> MonoUtils::instance;

void MonoUtils::Awake() {
    instance = this;
    if (LevelContext* context = LevelContext::Current())
        boosterBurst_ = context->events.boosterBurst.Subscribe([this](const ChainEvents::BoosterBurst& e) {
            if (e.booster == BallBoosterType::Rain && instance.get() == this) StartCoroutine(RainBomb());
        });
}

}  // namespace lumo
