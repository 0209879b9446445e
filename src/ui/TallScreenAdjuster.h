#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "platform/Component.h"

namespace lumo {

// Moves or rescales one element at start-up on a tall screen (TallScreen): the logo lower, the corner
// buttons further out, a backdrop stretched. Positions are the element's layout position (canvas
// pixels) when the object has a UiElement, its local position otherwise.
class TallScreenAdjuster : public Component {
public:
    std::optional<glm::vec2> tallPosition;
    // Added to the local scale on a tall screen.
    glm::vec2 tallScaleChange{0.f};
    // Added to the local scale on every screen, after the tall change.
    glm::vec2 scaleChange{0.f};

    void Start() override;
};

}  // namespace lumo
