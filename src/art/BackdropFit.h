#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace lumo {

// Grows the sprite of its object, evenly, until it covers the camera's whole view (never below its own
// size), so a window wider or taller than the design shows more field instead of bars. The object
// stays centred in the view.
class BackdropFit : public Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 baseScale_{1.f};
};

}  // namespace lumo
