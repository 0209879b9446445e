#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "chain/TweenArgs.h"
#include "platform/Co.h"
#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"

namespace lumo {

class GameObject;

// Sends `quality` copies of a template one after another, `gapTime` apart, along a smooth path
// through the way points; each copy's own arrival handler (MoveCompleteHandler) decides what
// happens to it. It lives with the level rather than the boss movers because the level controller
// (bonus sparks) and the coin item drive it.
class SpawnAndMoveObjects : public Component {
public:
    PrefabPtr objectTemplate;
    int quality = 1;
    float gapTime = 0;
    TweenArgs tweenArgs;
    std::vector<Ref<GameObject>> path;  // read when the flight starts if no way points are set
    std::vector<glm::vec3> waypoints;   // empty: not set

    void SetWaypoints(std::vector<glm::vec3> points) { waypoints = std::move(points); }

    // The flight, for the caller to start on its own timeline (StartCoroutine). Everything it needs
    // is read when it starts, so a flight asked for while another is on its way keeps its own path,
    // and a flight goes on if this component goes first. No copies (quality 0) or no way points:
    // it ends at once.
    Co DoTask();

    // The middle point of a curved flight from `from` to `to`: their midpoint moved 0.5 sideways,
    // to the side nearer the centre of the field (the world origin); on a tie, the second side.
    static glm::vec3 MiddlePoint(glm::vec3 from, glm::vec3 to);
};

}  // namespace lumo
