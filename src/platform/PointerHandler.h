#pragma once
#include <glm/glm.hpp>

namespace lumo {

// Mixed into a component that wants the primary pointer's presses on its object. The object needs
// a collider: the pointer system (PointerEvents) finds the object under the pointer by its volume.
// Down goes to the object pressed; Drag follows every later frame the button stays down, and Up goes
// to that same object wherever the pointer is released; Click only when it is released over it.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    // `screen` is the release point in canvas pixels.
    virtual void OnPointerClick(glm::vec2 screen) {}
};

}  // namespace lumo
