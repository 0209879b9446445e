#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace lumo {

class Scene;

// A still level: the field, a spiral track filling the screen, and a chain holding every kind of
// ball (with shadows, ice and protective covers, markers) rolling towards the hole. Used for
// screenshots and as the picture the app shows before the real scenes exist.
class DemoScene {
public:
    static void Build(Scene& scene);

    // The node points of the demo's track (the smoothed track runs through them).
    static std::vector<glm::vec3> TrackNodes();
};

}  // namespace lumo
