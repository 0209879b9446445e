#pragma once
#include <deque>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneSingleton.h"

namespace lumo {

class Text;
class UiElement;

// A short banner message. Messages queue: one shows at a time, for its own time, then takes
// HIDING_SECONDS to go before the next one shows. Runs on unscaled time, so it also works while
// play is paused.
class Toast : public Component {
public:
    struct AToast {
        std::string msg;
        float time = 0;
    };
    static constexpr float HIDING_SECONDS = 1.f;
    // The background is the text's width plus this.
    static constexpr float PADDING = 30.f;

    static SceneSingleton<Toast> instance;

    // The banner's background and its text, children of the toast's object.
    Ref<UiElement> backgroundTransform;
    Ref<Text> messageTransform;

    void Awake() override;
    void OnDestroy() override;

    void ShowMessage(const std::string& msg, float seconds);

    bool IsShowing() const { return isShowing_; }
    // The message up now ("" when none).
    const std::string& shownMessage() const { return shown_; }
    // Messages waiting behind the one up now.
    const std::deque<AToast>& queue() const { return queue_; }

private:
    void ShowNext();
    void Hide();
    void CompleteHiding();
    void SetChildrenActive(bool active);

    bool isShowing_ = false;
    std::string shown_;
    std::deque<AToast> queue_;
};

}  // namespace lumo
