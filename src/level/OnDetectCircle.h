#pragma once
#include "platform/Component.h"
#include "platform/PointerHandler.h"

namespace lumo {

// A cannon station: pressing its area moves the cannon here, where it turns towards the touch.
class OnDetectCircle : public Component, public PointerHandler {
public:
    void Awake() override;
    void OnMouseDown() override;
};

}  // namespace lumo
