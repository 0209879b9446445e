#pragma once
#include <functional>

#include "platform/Ref.h"
#include "screens/Dialog.h"

namespace lumo {

class Button;

// A message with one OK button.
class OkDialog : public Dialog {
public:
    std::function<void()> onOkClick;  // may be empty
    Ref<Button> okButton;

    void Start() override;
    // The click sound, the action, the sound again, then it closes. A press while it closes does
    // nothing, so the action runs once.
    virtual void OnOkClick();
};

}  // namespace lumo
