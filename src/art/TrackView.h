#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/Color.h"

namespace lumo {

class GameObject;
class Scene;

// The drawn form of one track: a groove along its points (a soft rim, a dark band and a lighter
// line down the middle, painted once in tiles), the hole at the last point and the entry gate at
// the first.
class TrackView {
public:
    // Returns the root ("TrackView", children "Groove" with a "Tile" child per painted tile, "Hole",
    // "Entry"), or nullptr for a track with fewer than two points. `tint` colours the rim; white keeps the
    // usual rim.
    static GameObject* Build(Scene& scene, const std::vector<glm::vec3>& points, GameObject* parent = nullptr,
                             Color tint = Color::White());
};

}  // namespace lumo
