#pragma once
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

namespace lumo::bench {

// A ready-made track for the chain benchmarks: `points` points winding from the rim of the field
// to its centre (about 330 units long, points about 0.55 apart at 600 points).
inline std::vector<glm::vec3> SpiralTrack(int points) {
    std::vector<glm::vec3> p;
    for (int i = 0; i < points; ++i) {
        const float t = float(i) / float(points - 1);
        const float angle = 60.f * t;
        const float r = 9.f - 7.5f * t;
        p.push_back({r * std::cos(angle), r * std::sin(angle), 0.f});
    }
    return p;
}

}  // namespace lumo::bench
