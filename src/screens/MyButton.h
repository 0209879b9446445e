#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

class Button;

// The base of the game's buttons: sits beside a ui Button on the same object and hears its clicks.
// Every click plays the button sound first; derived buttons then do their own part.
class MyButton : public Component {
public:
    // The clickable widget; the Button on the same object when left unset.
    Ref<Button> button;

    void Start() override;
    virtual void OnButtonClick();
};

}  // namespace lumo
