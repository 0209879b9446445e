#pragma once
#include "platform/Ref.h"
#include "platform/UiElement.h"
#include "ui/UICameraListener.h"

namespace lumo {

// Sizes its element to the whole screen (isFullScreen) or to the UI camera's layout area, in canvas
// pixels, whenever the UI camera fits.
class CanvasRefiner : public UICameraListener {
public:
    bool isFullScreen = false;
    // The element on the same object, found at start-up unless set.
    Ref<UiElement> tr;

    void Start() override;

protected:
    void Refit(const UICamera& camera) override;
};

}  // namespace lumo
