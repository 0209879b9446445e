#pragma once
#include "platform/Component.h"
#include "platform/PointerHandler.h"

namespace lumo {

// A cannon station: pressing its area moves the cannon here, where it slides on the bar and fires straight
// up.
class OnDetectBar : public Component, public PointerHandler {
public:
    void Awake() override;
    void OnMouseDown() override;
};

}  // namespace lumo
