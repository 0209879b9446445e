#pragma once
#include "platform/Component.h"
#include "platform/PointerHandler.h"

namespace lumo {

// A two-point cannon station: pressing it moves the rotating cannon here. The shooter holds its
// fire until the press is released, so the press that moves the cannon does not also fire.
class haidiem : public Component, public PointerHandler {
public:
    void Awake() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
};

}  // namespace lumo
