#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/RectF.h"

namespace lumo {

// The screen the game draws on and the UI canvas it makes. The 1080 x 1920 design area is the unit of
// layout; the canvas is that area widened or heightened to the screen's shape, from 4:3 (1440 x 1920)
// to 9:21 (1080 x 2520). A screen shaped beyond that range shows the nearest canvas with bars.
// A screen of no size (a minimised window) changes nothing: the last canvas stands until it comes back.
class Screen {
public:
    static constexpr int DESIGN_WIDTH = 1080;
    static constexpr int DESIGN_HEIGHT = 1920;
    static constexpr int MAX_CANVAS_WIDTH = 1440;   // 4:3
    static constexpr int MAX_CANVAS_HEIGHT = 2520;  // 9:21

    // The canvas for a screen of width x height pixels (both above 0).
    static glm::ivec2 CanvasFor(int width, int height);

    // The screen's size in its own pixels; false (and nothing changes) for a size of 0 or less.
    bool Resize(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    glm::ivec2 canvasSize() const { return canvas_; }
    // The design area on the canvas: centred.
    RectF designArea() const;
    // Goes up by one whenever the canvas changes.
    uint64_t canvasVersion() const { return version_; }

private:
    int width_ = DESIGN_WIDTH, height_ = DESIGN_HEIGHT;
    glm::ivec2 canvas_{DESIGN_WIDTH, DESIGN_HEIGHT};
    uint64_t version_ = 0;
};

}  // namespace lumo
