#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "util/Event.h"

namespace lumo {

// Hook points for outside integrations (nothing in the game listens to them), and the keeper of
// "leaderboard_score": the total of every ruby credit since install.
class JobWorker : public Component {
public:
    static Ref<JobWorker> instance;
    static inline const std::string LEADERBOARD_SCORE = "leaderboard_score";

    // Scene name; raised by every scene controller as it starts.
    Event<const std::string&> onEnterScene;
    // Raised just before the store page is opened for rating.
    Event<> onLink2Store;

    // Raise the hooks of the live hub, if there is one.
    static void EnterScene(const std::string& sceneName);
    static void Link2Store();

    // Adds a credited amount to the stored total.
    void OnBallanceIncreased(int amount);
    static int GetLeaderboardScore();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    uint64_t subscription_ = 0;
};

}  // namespace lumo
