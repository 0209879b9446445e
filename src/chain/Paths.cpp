/*
 * Turns the node lists on the track object into smoothed point lists that other chain code reads
 * through the shared instance. Awake sets the instance, empties the slots and fills one per node
 * list; OnDestroy gives the instance up. A track that can't be built leaves its slot empty, so the
 * other tracks keep their numbers.
 */
#include "chain/Paths.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PathNodes.h"
#include "platform/Spline.h"

namespace lumo {

SceneSingleton<Paths> Paths::instance;

namespace {
bool Finite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
}  // namespace

std::vector<glm::vec3> Paths::BuildTrack(const std::vector<glm::vec3>& nodes, const std::string& label) {
    if (nodes.empty()) {
        Log::Error("Track " + label + " has no nodes; it is left empty.");
        return {};
    }
    for (const auto& n : nodes)
        if (!Finite(n)) {
            Log::Error("Track " + label + " has a node that is not a finite number; it is left empty.");
            return {};
        }
    std::vector<glm::vec3> points = Spline::Smooth(nodes, SMOOTH_FACTOR);
    // Finite nodes can still overflow while they are smoothed, so the result is checked as well.
    for (const auto& p : points)
        if (!Finite(p)) {
            Log::Error("Track " + label + " smooths to points out of range; it is left empty.");
            return {};
        }
    return points;
}

void Paths::Awake() {
    instance.Set(this);
    for (auto& w : waypoints) w.clear();
    const std::string owner = gameObject()->name;
    std::vector<PathNodes*> lists = gameObject()->GetComponents<PathNodes>();
    if (lists.empty()) Log::Error("Track object " + owner + " has no node lists; the level has no track.");
    if (lists.size() > waypoints.size())
        Log::Warn("Track object " + owner + " has " + std::to_string(lists.size()) +
                  " node lists; only the first " + std::to_string(waypoints.size()) + " are used.");
    for (size_t i = 0; i < lists.size() && i < waypoints.size(); ++i) {
        // The label tells log readers which list failed: the first list of an object named Track,
        // itself named left, becomes "Track/0 (left)".
        std::string label = owner + "/" + std::to_string(i);
        if (!lists[i]->name.empty()) label += " (" + lists[i]->name + ")";
        waypoints[i] = BuildTrack(lists[i]->nodes, label);
    }
}

void Paths::OnDestroy() {
    instance.Clear(this);
}

}  // namespace lumo
