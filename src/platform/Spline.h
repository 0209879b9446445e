#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace lumo {

// Uniform Catmull-Rom curves through a list of points.
//
// The control points are the points themselves plus one extra at each end, mirrored from the
// neighbour (C[0] = P[0] + (P[0] - P[1])); when the first point equals the last, the ends wrap
// round instead (C[0] = P[k-2], C[k+1] = P[1]) so a closed loop has no kink at its joint.
//
// An instance measures a curve once and is then sampled by travelled distance, so an object
// moving along it at a fixed rate keeps a fixed speed even where the points are unevenly spaced.
class Spline {
public:
    // Dense point list for a track: (k + 2) * factor samples at t = i / M, i = 1 .. M, so the first
    // sample lies just past nodes[0] and the last is nodes[k-1]. One node gives that node; no
    // nodes, a factor below 1 (with two or more nodes) or a NaN / infinite node give an empty
    // list (callers report the error).
    static std::vector<glm::vec3> Smooth(const std::vector<glm::vec3>& nodes, int factor);

    // Control points of the curve through `points` (two or more points; otherwise a copy).
    static std::vector<glm::vec3> ControlPoints(const std::vector<glm::vec3>& points);
    // Point at t of the curve over `control` (at least 4 control points): t = 0 is control[1],
    // t = 1 is control[size - 2]; t outside [0, 1] extends the end sections.
    static glm::vec3 Interp(const std::vector<glm::vec3>& control, double t);

    Spline() = default;
    // The curve through `points`; a single point gives a curve of length 0 at that point.
    explicit Spline(const std::vector<glm::vec3>& points, int samplesPerSection = 64);

    bool empty() const { return control_.empty(); }
    float length() const { return length_; }
    // Point after `fraction` of the length: 0 is the first point, 1 the last; outside [0, 1] the
    // curve goes on past its ends (used by easings that overshoot).
    glm::vec3 PointAt(float fraction) const;

private:
    std::vector<glm::vec3> control_;
    std::vector<float> params_;  // curve parameter of each sample
    std::vector<float> dists_;   // distance along the curve of each sample
    float length_ = 0;
    // Sample found by the last PointAt: a tween asks for nearby fractions frame after frame, so the
    // search starts there (the answer is the same as from a full search).
    mutable size_t lastHi_ = 0;
};

}  // namespace lumo
