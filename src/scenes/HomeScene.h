#pragma once
#include <string>

namespace lumo {

class Scene;

// The home screen, the scene the game opens on: the title over a glowing chain of balls, a big
// Play button to the map, the settings and a quit button. It carries the first scene's set-up
// (FirstSceneController) beside its own controller, and the settings and quit dialogs.
class HomeScene {
public:
    static void Build(Scene& scene);
};

}  // namespace lumo
