#pragma once
#include <functional>

#include "platform/Ref.h"
#include "screens/Dialog.h"

namespace lumo {

class Button;

// A question with a yes and a no button; the base of the quit, rate and pause dialogs and the
// continue offer.
class YesNoDialog : public Dialog {
public:
    std::function<void()> onYesClick, onNoClick;  // either may be empty
    Ref<Button> yesButton, noButton;

    void Start() override;
    // The answer's action, the click sound, then it closes. A press while it closes does nothing,
    // so an answer runs once.
    virtual void OnYesClick();
    virtual void OnNoClick();
};

}  // namespace lumo
