/*
 * Holds the level's template registry as a scene singleton, starts a bomb rain when a Rain booster
 * bursts, and launches coin flights as coroutines on this component.
 */
#include "level/MonoUtils.h"

#include "level/LevelContext.h"

namespace lumo {

SceneSingleton<MonoUtils> MonoUtils::instance;

void MonoUtils::Awake() {
    instance.Set(this);
    if (LevelContext* context = LevelContext::Current())
        boosterBurst_ = context->events.boosterBurst.Subscribe([this](const ChainEvents::BoosterBurst& e) {
            // With two registries alive, only the current instance answers, so one burst starts
            // one rain.
            if (e.booster == BallBoosterType::Rain && instance.get() == this) StartCoroutine(RainBomb());
        });
}

void MonoUtils::SendCoins(glm::vec3 from) {
    SpawnAndMoveObjects* flight = coinFlight.get();
    if (!flight) return;
    const glm::vec3 towardsViewer{0.f, 0.f, 1.f};
    const glm::vec3 middle = SpawnAndMoveObjects::MiddlePoint(from, coinMoveTarget);
    // All three waypoints have z lowered by 1, so a target at z 0 is reached at z -1.
    flight->SetWaypoints({from - towardsViewer, middle - towardsViewer, coinMoveTarget - towardsViewer});
    StartCoroutine(flight->DoTask());
}

void MonoUtils::OnDestroy() {
    instance.Clear(this);
}

PrefabPtr MonoUtils::ItemTemplate(ItemKind kind) const {
    if (kind == ItemKind::Coin) return coinItem;
    const int i = int(kind);
    return i >= 0 && i < int(items.size()) ? items[size_t(i)] : nullptr;
}

}  // namespace lumo
