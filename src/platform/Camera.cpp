/*
 * Converts between world units and canvas pixels, flipping y between the two.
 */
#include "platform/Camera.h"

namespace lumo {

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    float ppu = pixelsPerUnit();
    // By default 100 pixels make a unit, so a point 1 unit above the camera lands at y = 860.
    return {(world.x - position.x) * ppu + pixelWidth * 0.5f,
            pixelHeight * 0.5f - (world.y - position.y) * ppu, world.z - position.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec2& screen) const {
    float ppu = pixelsPerUnit();
    if (ppu <= 0) return {position.x, position.y, 0.f};
    return {(screen.x - pixelWidth * 0.5f) / ppu + position.x,
            (pixelHeight * 0.5f - screen.y) / ppu + position.y, 0.f};
}

}  // namespace lumo
