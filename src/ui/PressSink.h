#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

class Button;
class UiElement;

// On what is drawn on a button's face (its label, its icon): moves it down with the face while the
// button above it is held, so the whole face sinks together. It hears the button's presses and
// releases; between them it does nothing.
class PressSink : public Component {
public:
    // Canvas pixels it moves while held (y down).
    float depth = 4.f;

    void Start() override;
    void OnDestroy() override;

    bool sunk() const { return sunk_; }

private:
    void Show(bool sunk);

    Ref<UiElement> element_;
    Ref<Button> button_;
    uint64_t listener_ = 0;
    glm::vec2 rest_{0.f};
    bool sunk_ = false;
};

}  // namespace lumo
