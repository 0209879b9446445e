/*
 * Replaces the points of a track and rebuilds the segment lengths with them, so both lists always
 * match.
 */
#include "chain/Track.h"

namespace lumo {

void Track::Set(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    lengths_.clear();
    // Testing i + 1 keeps an empty list from wrapping around.
    for (size_t i = 0; i + 1 < points_.size(); ++i)
        lengths_.push_back(glm::length(points_[i + 1] - points_[i]));
}

}  // namespace lumo
