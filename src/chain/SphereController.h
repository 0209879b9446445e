#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "chain/Sphere.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

// The chain of one track: its balls in track order and the track queries the balls use. Spawning,
// the frame step and the chain-wide operations grow on this.
class SphereController : public Component {
public:
    // The pause item is active: heads running at the level speed stand still.
    static bool isPausing;

    int index = 0;                               // track number
    std::vector<Ref<Sphere>> spheres;            // index 0 nearest the hole
    float defaultSpeed = 0;                      // the level's track speed
    float endSlowDownTime = 0;                   // game time at which the entry slow-down ends
    std::vector<Ref<Sphere>> lateUpdateSpheres;  // balls that finished joining this frame

    // This chain's track points (empty when the level has no such track).
    const std::vector<glm::vec3>& waypoints() const;

    // The point `distance` along the track behind (side -1) or ahead of (any other side) `marker`,
    // where `pathMarker` is the segment that holds the marker. Walks from that segment only. Absent
    // past either end, for a negative segment, and on a track of fewer than two points. On success
    // `outPathIndex` gets the segment that holds the result.
    std::optional<glm::vec3> GetPosition(glm::vec3 marker, int pathMarker, int side, float distance,
                                         int& outPathIndex) const;
    static std::optional<glm::vec3> GetPosition(const std::vector<glm::vec3>& points, glm::vec3 marker,
                                                int pathMarker, int side, float distance, int& outPathIndex);

    // Straight distance from the track's entry to the last ball of the list (the one nearest the
    // entry); +infinity when there is no such ball or no track, i.e. the entry is free.
    float DistanceToLast() const;
};

}  // namespace lumo
