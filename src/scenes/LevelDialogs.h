#pragma once
#include "platform/Prefab.h"

namespace lumo {

class Button;
class DialogController;
class Scene;

// The looks of the level's own dialogs (the pause menu and the level-end dialog) and the pause
// button on the level's top bar.
class LevelDialogs {
public:
    static PrefabPtr Pause();
    static PrefabPtr Complete();
    // Puts both templates into the scene's dialog controller (after DialogTemplates::Install).
    static void Install(DialogController& controller);
    // The pause button at the top right of the level, over the field.
    static Button* BuildPauseButton(Scene& scene);
};

}  // namespace lumo
