/*
 * Hooks a click handler onto the ui Button it was given or finds beside it.
 */
#include "screens/MyButton.h"

#include "platform/GameObject.h"
#include "services/Sound.h"
#include "ui/Button.h"

namespace lumo {

void MyButton::Start() {
    if (!button) button = gameObject()->GetComponent<Button>();
    Button* b = button.get();
    if (!b) return;
    Ref<MyButton> self(this);
    b->AddListener([self] {
        // A virtual call, so a derived button's override runs.
        if (MyButton* me = self.get()) me->OnButtonClick();
    });
}

void MyButton::OnButtonClick() {
    Sound::PlayButton(Sound::Button::Default);
}

}  // namespace lumo
