/*
 * Turns a list of points into a smooth curve, either as a dense list at even parameter steps or as
 * an object sampled by travelled distance. Both extend the list through ControlPoints once and
 * then evaluate it with Interp. The constructor also walks the curve to fill params_ and dists_, a
 * paired table that PointAt searches to turn a distance back into a curve parameter.
 */
#include "platform/Spline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lumo {

namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// u = 0 gives b and u = 1 gives c, so neighbouring sections meet in their shared point; a and d
// only shape the slopes, (c - a) / 2 at b and (d - b) / 2 at c.
glm::dvec3 CatmullRom(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c, const glm::dvec3& d,
                      double u) {
    return 0.5 * ((-a + 3.0 * b - 3.0 * c + d) * (u * u * u) + (2.0 * a - 5.0 * b + 4.0 * c - d) * (u * u) +
                  (-a + c) * u + 2.0 * b);
}

}  // namespace

std::vector<glm::vec3> Spline::ControlPoints(const std::vector<glm::vec3>& points) {
    const size_t k = points.size();
    if (k < 2) return points;
    std::vector<glm::vec3> c(k + 2);
    std::copy(points.begin(), points.end(), c.begin() + 1);
    if (points.front() == points.back()) {
        // Closed loop: the neighbours across the joint are the second-to-last and the second point.
        c[0] = c[k - 1];
        c[k + 1] = c[2];
    } else {
        c[0] = points[0] + (points[0] - points[1]);
        c[k + 1] = points[k - 1] + (points[k - 1] - points[k - 2]);
    }
    return c;
}

glm::vec3 Spline::Interp(const std::vector<glm::vec3>& control, double t) {
    const int64_t sections = int64_t(control.size()) - 3;
    if (sections < 1) return control.empty() ? glm::vec3(0.f) : control.front();
    // The clamp keeps t = 1 in the last section with u = 1. With 5 control points there are 2
    // sections, so t = 0.75 gives j = 1 and u = 0.5.
    int64_t j = std::clamp<int64_t>(int64_t(std::floor(t * double(sections))), 0, sections - 1);
    double u = t * double(sections) - double(j);
    return glm::vec3(CatmullRom(control[j], control[j + 1], control[j + 2], control[j + 3], u));
}

std::vector<glm::vec3> Spline::Smooth(const std::vector<glm::vec3>& nodes, int factor) {
    if (nodes.empty()) return {};
    if (!std::all_of(nodes.begin(), nodes.end(), Finite)) return {};
    if (nodes.size() == 1) return nodes;
    if (factor < 1) return {};
    const std::vector<glm::vec3> control = ControlPoints(nodes);
    const int64_t m = (int64_t(nodes.size()) + 2) * factor;
    std::vector<glm::vec3> out;
    out.reserve(size_t(m));
    for (int64_t i = 1; i <= m; ++i) out.push_back(Interp(control, double(i) / double(m)));
    return out;
}

Spline::Spline(const std::vector<glm::vec3>& points, int samplesPerSection) {
    if (points.empty()) return;
    if (points.size() == 1) {
        control_ = {points[0], points[0], points[0], points[0]};
        params_ = {0.f, 1.f};
        dists_ = {0.f, 0.f};
        return;
    }
    control_ = ControlPoints(points);
    const int sections = int(points.size()) - 1;
    const int samples = sections * std::max(1, samplesPerSection);
    params_.reserve(samples + 1);
    dists_.reserve(samples + 1);
    glm::vec3 prev = Interp(control_, 0.0);
    double total = 0;
    params_.push_back(0.f);
    dists_.push_back(0.f);
    for (int i = 1; i <= samples; ++i) {
        double t = double(i) / samples;
        glm::vec3 p = Interp(control_, t);
        // Straight chords between samples stand in for the arc, so more samples per section bring
        // the total closer to the true length.
        total += glm::length(glm::dvec3(p - prev));
        prev = p;
        params_.push_back(float(t));
        dists_.push_back(float(total));
    }
    length_ = float(total);
}

glm::vec3 Spline::PointAt(float fraction) const {
    if (control_.empty()) return glm::vec3(0.f);
    if (!(length_ > 0.f)) return fraction >= 1.f ? control_[control_.size() - 2] : control_[1];
    if (fraction <= 0.f || fraction >= 1.f) {
        // Past an end: keep the end section's rate of parameter per distance.
        const size_t a = fraction <= 0.f ? 0 : params_.size() - 2;
        float dd = dists_[a + 1] - dists_[a];
        float rate = dd > 0.f ? (params_[a + 1] - params_[a]) / dd : 0.f;
        float base = fraction <= 0.f ? 0.f : 1.f;
        // With length 10 and a first sample at parameter 0.1, distance 2, the rate is 0.05, so
        // fraction -0.1 evaluates t = -0.05. A rate of 0 holds the end point.
        return Interp(control_, base + (fraction - base) * length_ * rate);
    }
    const float d = fraction * length_;
    // The first sample past d: the one found last time or the next when d still lies there,
    // else a full search.
    const size_t n = dists_.size();
    auto firstPast = [&](size_t i) { return i < n && d < dists_[i] && (i == 0 || !(d < dists_[i - 1])); };
    size_t past = lastHi_;
    if (!firstPast(past) && !firstPast(++past))
        past = size_t(std::upper_bound(dists_.begin(), dists_.end(), d) - dists_.begin());
    lastHi_ = past;
    // The full search gives n when no sample lies past d, hence the cap. dists_[0] is 0 and d is
    // not negative, so hi is at least 1 and lo stays in range.
    size_t hi = std::min<size_t>(past, n - 1);
    size_t lo = hi - 1;
    float span = dists_[hi] - dists_[lo];
    float w = span > 0.f ? (d - dists_[lo]) / span : 0.f;
    // For distances 0, 2, 6 at parameters 0, 0.5, 1, d = 3 gives hi = 2, w = 0.25 and parameter
    // 0.625.
    return Interp(control_, params_[lo] + (params_[hi] - params_[lo]) * w);
}

}  // namespace lumo
