#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "ui/Widget.h"

namespace lumo {

class UiImage;

// A clickable widget with three looks. The look tints the target image (by default the UiImage on
// the same object; its colour at start-up is the base the tints multiply) and, when the state has a
// sprite, swaps the picture. Pressed while the pointer is held down over it; Disabled while not
// interactable. A click runs the listeners in the order they were added; a listener that destroys
// the button (or turns it off) stops the ones after it.
class Button : public Widget {
public:
    enum class State { Normal, Pressed, Disabled };

    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The pictures of the three looks; a state without one keeps the normal picture.
    SpritePtr pressedSprite, disabledSprite;
    Ref<UiImage> targetGraphic;

    void Start() override;
    void LateUpdate() override { ApplyLook(); }

    uint64_t AddListener(std::function<void()> fn);
    void RemoveListener(uint64_t id);
    void RemoveAllListeners() { listeners_.clear(); }

    // Told (true, then false) when the button starts and stops showing its pressed look, so what is
    // drawn on its face can follow without watching it every frame.
    uint64_t AddPressListener(std::function<void(bool pressed)> fn);
    void RemovePressListener(uint64_t id);

    State state() const;
    // Changes the normal picture (the one the other looks fall back to) and shows the look now.
    void SetNormalSprite(SpritePtr sprite);
    // The image the looks act on: targetGraphic, else the UiImage on the same object.
    UiImage* graphic() const;
    // Runs the listeners as a click would, when interactable.
    void Click();

    void OnPointerDown(glm::vec2) override;
    void OnPointerHeld(glm::vec2, bool over) override;
    void OnPointerUp(glm::vec2, bool) override;
    void OnPointerCancel() override;
    void OnClick(glm::vec2) override { Click(); }

private:
    void ApplyLook();
    void ShowPressed(bool pressed);

    std::vector<std::pair<uint64_t, std::function<void()>>> listeners_;
    std::vector<std::pair<uint64_t, std::function<void(bool)>>> pressListeners_;
    uint64_t nextListener_ = 1;
    bool held_ = false, over_ = false;
    bool shownPressed_ = false;
    bool lookReady_ = false;
    Color baseColor_ = Color::White();
    SpritePtr normalSprite_;
};

}  // namespace lumo
