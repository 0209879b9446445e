#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "chain/Track.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneSingleton.h"

namespace lumo {

// The tracks of a level. When the track object is created it smooths the node list of each
// PathNodes component on the same object into a dense point list: the first becomes track 0, the
// second track 1. Point 0 is the entry, the last point the hole.
class Paths : public Component {
public:
    static constexpr int MAX_TRACKS = 2;
    static constexpr int SMOOTH_FACTOR = 5;

    // The most recently set-up track object.
    static SceneSingleton<Paths> instance;

    std::array<Track, MAX_TRACKS> waypoints;

    // Add the PathNodes components before this one: the tracks are built here.
    void Awake() override;
    void OnDestroy() override;

    // The smoothed point list of one node list; empty (with a logged reason naming `label`) when the
    // nodes cannot make a track (none, or a coordinate that is not a finite number).
    static std::vector<glm::vec3> BuildTrack(const std::vector<glm::vec3>& nodes, const std::string& label);
};

}  // namespace lumo
