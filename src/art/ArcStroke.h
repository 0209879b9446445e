#pragma once
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>

#include "art/Painter.h"

namespace lumo {

// Coverage of a stroke of half width w along the arc of radius R from angle a0 counter-clockwise
// to a1, with round caps, for the pictures' shaders. The caps are placed once, not per sample.
struct ArcStroke {
    float R, w, a0, a1;
    glm::vec2 e0, e1;
    ArcStroke(float radius, float width, float from, float to)
        : R(radius),
          w(width),
          a0(from),
          a1(to),
          e0(radius * glm::vec2(std::cos(from), std::sin(from))),
          e1(radius * glm::vec2(std::cos(to), std::sin(to))) {}

    float Cover(glm::vec2 q, float px) const {
        const float r = glm::length(q);
        if (std::abs(r - R) > w + px) return 0.f;
        float d = std::min(glm::length(q - e0), glm::length(q - e1));
        if (OnArc(std::atan2(q.y, q.x), a0, a1)) d = std::min(d, std::abs(r - R));
        return Painter::Inside(d - w, px);
    }

    // True when angle a (radians) lies on the counter-clockwise arc from `from` to `to`.
    static bool OnArc(float a, float from, float to) {
        constexpr float kTurn = 2 * std::numbers::pi_v<float>;
        auto wrap = [](float x) {
            x = std::fmod(x, kTurn);
            return x < 0 ? x + kTurn : x;
        };
        return wrap(a - from) <= wrap(to - from);
    }
};

}  // namespace lumo
