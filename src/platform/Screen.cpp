#include "platform/Screen.h"

#include <algorithm>

namespace lumo {

namespace {
// a * b / c to the nearest whole number, in whole numbers so no shape is off by a rounding.
int MulDivRounded(int64_t a, int64_t b, int64_t c) {
    return int((2 * a * b + c) / (2 * c));
}
}  // namespace

glm::ivec2 Screen::CanvasFor(int width, int height) {
    if (width <= 0 || height <= 0) return {DESIGN_WIDTH, DESIGN_HEIGHT};
    // As tall as the design or taller: the width holds and the height follows the screen.
    if (int64_t(height) * DESIGN_WIDTH >= int64_t(width) * DESIGN_HEIGHT)
        return {DESIGN_WIDTH, std::min(MulDivRounded(DESIGN_WIDTH, height, width), MAX_CANVAS_HEIGHT)};
    return {std::min(MulDivRounded(DESIGN_HEIGHT, width, height), MAX_CANVAS_WIDTH), DESIGN_HEIGHT};
}

bool Screen::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    const glm::ivec2 canvas = CanvasFor(width, height);
    if (canvas != canvas_) {
        canvas_ = canvas;
        ++version_;
    }
    return true;
}

RectF Screen::designArea() const {
    return {(canvas_.x - DESIGN_WIDTH) * 0.5f, (canvas_.y - DESIGN_HEIGHT) * 0.5f, float(DESIGN_WIDTH),
            float(DESIGN_HEIGHT)};
}

}  // namespace lumo
