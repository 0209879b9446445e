#pragma once
#include <string>

#include "platform/Color.h"

namespace lumo {

class Scene;

// The home screen, the scene the game opens on: the title over a glowing chain of balls, a big
// Play button to the map, the settings and a quit button. It carries the first scene's set-up
// (FirstSceneController) beside its own controller, and the settings and quit dialogs.
class HomeScene {
public:
    // The game's name is its logo: the same in every language, so it is not in the text tables.
    static constexpr const char* GAME_NAME = "Lumo";
    static constexpr Color TITLE_COLOR{1.f, 0.88f, 0.42f, 1.f};

    static void Build(Scene& scene);
};

}  // namespace lumo
