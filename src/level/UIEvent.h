#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/PointerHandler.h"

namespace lumo {

// Relays pointer presses on its own object (it needs a collider there) to whoever listens: each
// callback is optional.
class UIEvent : public Component, public PointerHandler {
public:
    std::function<void(glm::vec2 screen)> onPointerClick;
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;
    std::function<void()> onMouseDrag;

    void Awake() override;

    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnMouseDrag() override;
    void OnPointerClick(glm::vec2 screen) override;
};

}  // namespace lumo
