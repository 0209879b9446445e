#pragma once
#include <glm/glm.hpp>

namespace lumo {

// Orthographic camera looking down +z at the play field. orthographicSize is half the visible
// height in world units; the screen is the design canvas in pixels (y grows downwards).
class Camera {
public:
    glm::vec3 position{0.f, 0.f, -10.f};
    float orthographicSize = 9.6f;
    int pixelWidth = 1080;
    int pixelHeight = 1920;

    float aspect() const { return pixelHeight > 0 ? float(pixelWidth) / float(pixelHeight) : 1.f; }
    float halfWidth() const { return orthographicSize * aspect(); }
    float halfHeight() const { return orthographicSize; }
    float pixelsPerUnit() const {
        return orthographicSize > 0 ? pixelHeight / (2.f * orthographicSize) : 0.f;
    }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point under a screen pixel, on the plane z = 0.
    glm::vec3 ScreenToWorldPoint(const glm::vec2& screen) const;
};

}  // namespace lumo
