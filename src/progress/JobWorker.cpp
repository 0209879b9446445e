#include "progress/JobWorker.h"

#include "progress/CPlayerPrefs.h"
#include "progress/CurrencyController.h"
#include "progress/ProgressSaver.h"
#include "progress/Utils.h"

namespace lumo {

Ref<JobWorker> JobWorker::instance;

void JobWorker::EnterScene(const std::string& sceneName) {
    if (JobWorker* w = instance.get()) w->onEnterScene.Invoke(sceneName);
}

void JobWorker::Link2Store() {
    if (JobWorker* w = instance.get()) w->onLink2Store.Invoke();
}

void JobWorker::Awake() {
    instance = this;
}

void JobWorker::Start() {
    // Only the current hub counts, so a second hub in a scene cannot count a credit twice.
    subscription_ = CurrencyController::onBallanceIncreased.Add(
        [this](int amount) {
            if (instance.Is(this)) OnBallanceIncreased(amount);
        },
        this);
}

void JobWorker::OnDestroy() {
    CurrencyController::onBallanceIncreased.Remove(subscription_);
    subscription_ = 0;
}

int JobWorker::GetLeaderboardScore() {
    return CPlayerPrefs::GetInt(LEADERBOARD_SCORE, 0);
}

void JobWorker::OnBallanceIncreased(int amount) {
    CPlayerPrefs::SetInt(LEADERBOARD_SCORE, Korvane::Utils::AddClamped(GetLeaderboardScore(), amount));
    // The balance was flushed just before this handler ran; the total goes to disk with it.
    ProgressSaver::Save();
}

}  // namespace lumo
