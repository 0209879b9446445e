#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace lumo {

// Until the level-end dialogs and the continue offer exist: when the level controller would open
// the continue offer, the offer counts as declined and the level is lost; when the level ends, a
// plain message says how (and a log line records it). A press after the message has been up for
// REPLAY_DELAY seconds plays the level again.
class LevelEndNotice : public Component {
public:
    static constexpr float REPLAY_DELAY = 1.f;

    bool declineContinueOffer = true;

    void Update() override;

    // The message shown, or "" while the level runs.
    const std::string& message() const { return message_; }

private:
    void Show(bool won);

    int offersSeen_ = 0;
    std::string message_;
    float shownAt_ = 0;
    Ref<GameObject> panel_;
    int nextLevel_ = 0;  // the level a tap starts after a win; 0 replays this one
};

}  // namespace lumo
