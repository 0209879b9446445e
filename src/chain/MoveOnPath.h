#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "chain/TweenArgs.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace lumo {

// Walks its object through a list of points, one tween per leg. The object starts where it stands
// and first travels to point 1; with loop type none it stops at the last point, with loop it goes
// round, with ping-pong it runs back and forth.
class MoveOnPath : public Component {
public:
    std::vector<Ref<GameObject>> paths;  // markers whose positions are the points (when no waypoints are set)
    TweenArgs tweenArgs;
    int currentIndex = 0;
    int plus = 1;  // step direction while ping-ponging
    std::optional<std::vector<glm::vec3>> waypoints;

    void SetWaypoints(std::vector<glm::vec3> points) { waypoints = std::move(points); }
    void Start() override;
    // Picks the next point and tweens there; called again on arrival.
    void MoveToPointComplete();
};

}  // namespace lumo
