#include "level/MonoUtils.h"

#include "level/LevelContext.h"

namespace lumo {

SceneSingleton<MonoUtils> MonoUtils::instance;

void MonoUtils::Awake() {
    instance.Set(this);
    if (LevelContext* context = LevelContext::Current())
        boosterBurst_ = context->events.boosterBurst.Subscribe([this](const ChainEvents::BoosterBurst& e) {
            if (e.booster == BallBoosterType::Rain && instance.get() == this) StartCoroutine(RainBomb());
        });
}

void MonoUtils::OnDestroy() {
    instance.Clear(this);
}

}  // namespace lumo
