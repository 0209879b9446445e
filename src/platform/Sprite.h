#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/Image.h"

namespace lumo {

// A picture plus how it maps to world units: pixelsPerUnit (100 by default, so a 52-pixel ball
// picture is one ball across) and the pivot in 0..1 picture coordinates (centre by default).
struct Sprite {
    ImagePtr image;
    float pixelsPerUnit = 100.f;
    glm::vec2 pivot{0.5f, 0.5f};

    glm::vec2 worldSize() const {
        return image ? glm::vec2(image->width(), image->height()) / pixelsPerUnit : glm::vec2(0.f);
    }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace lumo
