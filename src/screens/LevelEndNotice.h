#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace lumo {

// Until the level-end dialogs and the continue offer exist: when the level controller would open
// the continue offer, the offer counts as declined and the level is lost; when the level ends, a
// plain message says how (and a log line records it). The message is a dialog: it pops in, the field
// under it takes no press, and a tap once it has been up for REPLAY_DELAY seconds (of unscaled time,
// so a paused game counts too) plays the level again or goes on to the next.
class LevelEndNotice : public Component {
public:
    static constexpr float REPLAY_DELAY = 1.f;

    bool declineContinueOffer = true;

    void Update() override;

    // The title shown, in the current language, or "" while the level runs.
    std::string message() const;

private:
    void Show(bool won);
    void GoOn();

    int offersSeen_ = 0;
    std::string messageKey_;
    Ref<GameObject> panel_;
    int nextLevel_ = 0;  // the level a tap starts after a win; 0 replays this one
};

}  // namespace lumo
