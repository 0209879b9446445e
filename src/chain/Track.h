#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <initializer_list>
#include <optional>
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

    // The point `distance` along the track behind (side -1) or ahead of (any other side) `marker`,
    // which lies on segment `pathMarker`; absent past either end, for a negative segment, and on a
    // track of fewer than two points. On success `outPathIndex` gets the segment of the result.
    std::optional<glm::vec3> PointAt(glm::vec3 marker, int pathMarker, int side, float distance,
                                     int& outPathIndex) const {
        return Walk<true>(points_, lengths_.data(), marker, pathMarker, side, distance, outPathIndex);
    }

    // The walk behind PointAt. With kTable, `lengths` holds each segment's length (point i to i + 1);
    // without one each is worked out as the walk passes it, to the same value. Every follower of every
    // chain walks here each frame, so the common case (a table, a walk back) goes straight through.
    template <bool kTable>
    static std::optional<glm::vec3> Walk(const std::vector<glm::vec3>& track, const float* lengths,
                                         glm::vec3 marker, int pathMarker, int side, float distance,
                                         int& outPathIndex) {
        const glm::vec3* points = track.data();
        const int count = int(track.size());
        if (count < 2 || pathMarker < 0) return std::nullopt;
        auto segment = [&](int i) {
            if constexpr (kTable)
                return lengths[i];
            else
                return glm::length(points[i + 1] - points[i]);
        };
        if (side == -1) {
            if (pathMarker >= count) return std::nullopt;
            float length = 0;
            length += glm::distance(marker, points[pathMarker]);
            int i = pathMarker;
            while (!(length >= distance)) {
                if (--i < 0) return std::nullopt;
                length += segment(i);
            }
            outPathIndex = i;
            // Past the hole there is no next point; the marker itself gives the way.
            const bool pastHole = i + 1 >= count;
            const glm::vec3 ahead = !pastHole ? points[i + 1] - points[i] : marker - points[i];
            const float aheadLength = pastHole ? glm::length(ahead) : segment(i);
            if (!(aheadLength > 0.f)) return points[i];
            return points[i] + ahead * ((length - distance) / aheadLength);
        }
        float length = 0;
        for (int i = pathMarker;;) {
            const int j = i + 1;
            if (j >= count) return std::nullopt;
            length += i == pathMarker ? glm::distance(marker, points[j]) : segment(i);
            i = j;
            if (length >= distance) {
                outPathIndex = j - 1;
                const glm::vec3 back = points[j - 1] - points[j];
                const float len = segment(j - 1);
                return points[j] + (length - distance) * (len > 0.f ? back / len : glm::vec3(0.f));
            }
        }
    }

private:
    void Set(std::vector<glm::vec3> points);

    std::vector<glm::vec3> points_;
    std::vector<float> lengths_;
};

}  // namespace lumo
