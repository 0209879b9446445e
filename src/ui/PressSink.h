#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace lumo {

// On what is drawn on a button's face (its label, its icon): moves it down with the face while the
// button above it is held, so the whole face sinks together.
class PressSink : public Component {
public:
    // Canvas pixels it moves while held (y down).
    float depth = 4.f;

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec2 rest_{0.f};
    bool sunk_ = false;
};

}  // namespace lumo
