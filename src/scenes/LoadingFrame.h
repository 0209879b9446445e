#pragma once
#include <glm/glm.hpp>

#include "platform/Color.h"

namespace lumo {

class RenderBackend;

// The window's first frame, drawn straight away while the first scene is built (painting a
// level's pictures takes a few hundred milliseconds): the ground colour and the game's name.
class LoadingFrame {
public:
    static void Show(RenderBackend& backend, glm::ivec2 canvas, Color clear);
};

}  // namespace lumo
