#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"

namespace lumo {

// The node points of one track as a level designer placed them, with a name and the colour the
// track is drawn in while editing. The track object reads `nodes` of its node lists in the order
// they sit on the object.
class PathNodes : public Component {
public:
    PathNodes() = default;
    PathNodes(std::string trackName, std::vector<glm::vec3> trackNodes, Color trackColor = Color::White())
        : name(std::move(trackName)), color(trackColor), nodes(std::move(trackNodes)) {}

    std::string name;
    Color color = Color::White();
    std::vector<glm::vec3> nodes;
};

}  // namespace lumo
