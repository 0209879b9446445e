#include "chain/SphereController.h"

#include <cmath>
#include <limits>

#include "chain/Paths.h"
#include "platform/GameObject.h"

namespace lumo {

bool SphereController::isPausing = false;

namespace {
glm::vec3 Unit(glm::vec3 v) {
    float len = glm::length(v);
    return len > 0.f ? v / len : glm::vec3(0.f);
}
}  // namespace

const std::vector<glm::vec3>& SphereController::waypoints() const {
    static const std::vector<glm::vec3> kNone;
    Paths* paths = Paths::instance.get();
    if (!paths || index < 0 || index >= int(paths->waypoints.size())) return kNone;
    return paths->waypoints[index];
}

std::optional<glm::vec3> SphereController::GetPosition(glm::vec3 marker, int pathMarker, int side,
                                                       float distance, int& outPathIndex) const {
    return GetPosition(waypoints(), marker, pathMarker, side, distance, outPathIndex);
}

std::optional<glm::vec3> SphereController::GetPosition(const std::vector<glm::vec3>& points, glm::vec3 marker,
                                                       int pathMarker, int side, float distance,
                                                       int& outPathIndex) {
    const int count = int(points.size());
    if (count < 2 || pathMarker < 0) return std::nullopt;
    if (side == -1) {
        if (pathMarker >= count) return std::nullopt;
        float length = 0;
        for (int i = pathMarker; i >= 0; --i) {
            length +=
                i == pathMarker ? glm::distance(marker, points[i]) : glm::distance(points[i], points[i + 1]);
            if (length >= distance) {
                outPathIndex = i;
                // Past the hole there is no next point; the marker itself gives the way.
                glm::vec3 ahead = i + 1 < count ? points[i + 1] - points[i] : marker - points[i];
                return points[i] + (length - distance) * Unit(ahead);
            }
        }
        return std::nullopt;
    }
    float length = 0;
    for (int i = pathMarker;;) {
        const int j = i + 1;
        if (j >= count) return std::nullopt;
        length += glm::distance(i == pathMarker ? marker : points[i], points[j]);
        i = j;
        if (length >= distance) {
            outPathIndex = j - 1;
            return points[j] + (length - distance) * Unit(points[j - 1] - points[j]);
        }
    }
}

float SphereController::DistanceToLast() const {
    const auto& points = waypoints();
    Sphere* last = spheres.empty() ? nullptr : spheres.back().get();
    if (points.empty() || !last) return std::numeric_limits<float>::infinity();
    return glm::distance(points[0], last->transform().position());
}

}  // namespace lumo
