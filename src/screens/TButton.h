#pragma once
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "screens/MyButton.h"

namespace lumo {

class UiImage;

// A button with two states: each click flips it and shows the state's picture.
class TButton : public MyButton {
public:
    SpritePtr on, off;
    // Where the picture shows; the UiImage on the same object when left unset.
    Ref<UiImage> image;

    void Start() override;
    void OnButtonClick() override;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool isOn);
    // Shows the picture of the current state.
    void UpdateButtons();

private:
    bool isOn_ = true;
};

}  // namespace lumo
