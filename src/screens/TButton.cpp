#include "screens/TButton.h"

#include "platform/GameObject.h"
#include "platform/UiImage.h"
#include "ui/Button.h"

namespace lumo {

void TButton::Start() {
    MyButton::Start();
    if (!image) image = gameObject()->GetComponent<UiImage>();
    UpdateButtons();
}

void TButton::OnButtonClick() {
    MyButton::OnButtonClick();
    SetIsOn(!isOn_);
}

void TButton::SetIsOn(bool isOn) {
    isOn_ = isOn;
    UpdateButtons();
}

void TButton::UpdateButtons() {
    UiImage* target = image.get();
    if (!target) return;
    const SpritePtr& picture = isOn_ ? on : off;
    // The button's own looks put back its normal picture every frame, so it has to be told.
    if (Button* b = button.get(); b && b->graphic() == target)
        b->SetNormalSprite(picture);
    else
        target->sprite = picture;
}

}  // namespace lumo
