#pragma once
#include "platform/Ref.h"
#include "platform/UiElement.h"
#include "ui/UICameraListener.h"

namespace lumo {

// Sizes its element to the whole screen (isFullScreen) or to the UI camera's layout area, in canvas
// pixels, whenever the UI camera fits. With keepProportions a full-screen element instead grows
// evenly from the size it started with until it covers the screen, so a backdrop keeps its shape.
class CanvasRefiner : public UICameraListener {
public:
    bool isFullScreen = false;
    bool keepProportions = false;
    // The element on the same object, found at start-up unless set.
    Ref<UiElement> tr;

    void Start() override;

protected:
    void Refit(const UICamera& camera) override;

private:
    glm::vec2 startSize_{0.f};
};

}  // namespace lumo
