#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <initializer_list>
#include <vector>

namespace lumo {

// The point list of one track (point 0 the entry, the last the hole) with the length of every
// segment worked out once when the points are set: the chain's walks along the track add these up
// instead of taking a square root per segment, and get the very same sums. It reads like the point
// list it holds; the points change only by setting a whole new list.
class Track {
public:
    Track() = default;
    Track(std::vector<glm::vec3> points) { Set(std::move(points)); }
    Track(std::initializer_list<glm::vec3> points) { Set(std::vector<glm::vec3>(points)); }
    Track& operator=(std::vector<glm::vec3> points) {
        Set(std::move(points));
        return *this;
    }
    Track& operator=(std::initializer_list<glm::vec3> points) {
        Set(std::vector<glm::vec3>(points));
        return *this;
    }

    const std::vector<glm::vec3>& points() const { return points_; }
    operator const std::vector<glm::vec3>&() const { return points_; }
    // Segment i runs from point i to i + 1: size() - 1 lengths (none for fewer than two points).
    const std::vector<float>& lengths() const { return lengths_; }

    size_t size() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    const glm::vec3& operator[](size_t i) const { return points_[i]; }
    const glm::vec3& front() const { return points_.front(); }
    const glm::vec3& back() const { return points_.back(); }
    auto begin() const { return points_.begin(); }
    auto end() const { return points_.end(); }
    void clear() { Set({}); }

private:
    void Set(std::vector<glm::vec3> points);

    std::vector<glm::vec3> points_;
    std::vector<float> lengths_;
};

}  // namespace lumo
