#pragma once
#include <functional>

#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "ui/Widget.h"

namespace lumo {

class GameObject;
class UiImage;

// A two-state switch: a click flips it. The on and off looks are a picture each on the target image
// (by default the UiImage on the same object) and an optional mark object shown only while on;
// while not interactable the image is tinted with disabledColor and clicks do nothing.
class Toggle : public Widget {
public:
    SpritePtr onSprite, offSprite;
    Ref<GameObject> checkmark;
    Ref<UiImage> targetGraphic;
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // After every change of state, with the new state.
    std::function<void(bool)> onValueChanged;

    void Start() override;
    void LateUpdate() override { ApplyLook(); }

    bool isOn() const { return isOn_; }
    // Sets the state and the look; tells onValueChanged only when it changed and `notify` is set.
    void SetIsOn(bool on, bool notify = true);

    void OnClick(glm::vec2) override;

private:
    void ApplyLook();

    bool isOn_ = false;
    bool lookReady_ = false;
    Color baseColor_ = Color::White();
};

}  // namespace lumo
