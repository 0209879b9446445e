#include "platform/LineRenderer.h"

#include <cmath>
#include <numbers>

#include "platform/GameObject.h"

namespace lumo {

namespace {

glm::vec2 Normal(glm::vec2 d) {
    return {-d.y, d.x};
}

// Bends sharper than this (between segment directions) get a rounded outer corner instead of a mitre,
// which would otherwise reach far out.
const float kMaxMitreCos = std::cos(glm::radians(60.f));
constexpr int kRoundSegmentsPerHalfTurn = 8;

}  // namespace

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return points;
    const Transform& t = transform();
    glm::vec3 pos = t.position(), scale = t.lossyScale();
    glm::quat rot = t.rotation();
    std::vector<glm::vec3> out;
    out.reserve(points.size());
    for (const glm::vec3& p : points) out.push_back(pos + rot * (scale * p));
    return out;
}

void LineRenderer::BuildStrip(const std::vector<glm::vec2>& path, float width, bool loop, Color color,
                              std::vector<Vertex>& vertices, std::vector<int>& indices) {
    if (!(width > 0) || !std::isfinite(width)) return;
    std::vector<glm::vec2> pts;
    pts.reserve(path.size());
    for (glm::vec2 p : path) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (pts.empty() || glm::length(p - pts.back()) > 1e-4f) pts.push_back(p);
    }
    if (loop && pts.size() > 2 && glm::length(pts.front() - pts.back()) <= 1e-4f) pts.pop_back();
    const size_t n = pts.size();
    if (n < 2) return;
    if (n == 2) loop = false;
    const float hw = width * 0.5f;
    auto dir = [&](size_t s) { return glm::normalize(pts[(s + 1) % n] - pts[s]); };

    auto add = [&](glm::vec2 p) {
        vertices.push_back({p, color, {0.f, 0.f}});
        return int(vertices.size() - 1);
    };
    auto quad = [&](int a, int b, int c, int d) {  // a-b on one side, c-d on the other, in order
        indices.insert(indices.end(), {a, b, c, b, d, c});
    };

    // At each point: the left/right vertices that end the incoming segment and start the outgoing one.
    int prevLeft = -1, prevRight = -1, firstLeft = -1, firstRight = -1;
    for (size_t i = 0; i < n; ++i) {
        bool hasIn = loop || i > 0, hasOut = loop || i + 1 < n;
        glm::vec2 p = pts[i];
        glm::vec2 dIn = hasIn ? dir((i + n - 1) % n) : dir(i);
        glm::vec2 dOut = hasOut ? dir(i) : dIn;
        int inL, inR, outL, outR;
        float c = glm::dot(dIn, dOut);
        if (!hasIn || !hasOut || c >= kMaxMitreCos) {
            glm::vec2 m = Normal(dIn) + Normal(dOut);
            float ml = glm::length(m);
            m = ml > 1e-6f ? m / ml : Normal(dIn);
            float len = hw / std::max(glm::dot(m, Normal(dIn)), 0.5f);
            inL = outL = add(p + m * len);
            inR = outR = add(p - m * len);
        } else {
            // Sharp bend: end the incoming band square, start the outgoing one square, and fill the
            // outer side with a fan around the point.
            glm::vec2 nIn = Normal(dIn), nOut = Normal(dOut);
            inL = add(p + nIn * hw);
            inR = add(p - nIn * hw);
            outL = add(p + nOut * hw);
            outR = add(p - nOut * hw);
            float cross = dIn.x * dOut.y - dIn.y * dOut.x;
            // Turning towards the left side: the outer side is the right one, and vice versa.
            glm::vec2 from = cross > 0 ? -nIn : nIn, to = cross > 0 ? -nOut : nOut;
            float a0 = std::atan2(from.y, from.x), a1 = std::atan2(to.y, to.x);
            float da = a1 - a0;
            while (da > std::numbers::pi_v<float>) da -= 2 * std::numbers::pi_v<float>;
            while (da < -std::numbers::pi_v<float>) da += 2 * std::numbers::pi_v<float>;
            int steps = std::max(
                1, int(std::ceil(std::abs(da) / std::numbers::pi_v<float> * kRoundSegmentsPerHalfTurn)));
            int centre = add(p);
            int last = cross > 0 ? inR : inL;
            for (int s = 1; s <= steps; ++s) {
                float a = a0 + da * float(s) / float(steps);
                int v = s == steps ? (cross > 0 ? outR : outL)
                                   : add(p + glm::vec2(std::cos(a), std::sin(a)) * hw);
                indices.insert(indices.end(), {centre, last, v});
                last = v;
            }
        }
        if (i == 0) {
            firstLeft = outL;
            firstRight = outR;
            // With a loop the first point's incoming segment is closed at the end.
            prevLeft = outL;
            prevRight = outR;
            if (loop) {
                firstLeft = inL;
                firstRight = inR;
            }
            continue;
        }
        quad(prevLeft, inL, prevRight, inR);
        prevLeft = outL;
        prevRight = outR;
    }
    if (loop) quad(prevLeft, firstLeft, prevRight, firstRight);
}

}  // namespace lumo
