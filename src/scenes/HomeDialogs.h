#pragma once
#include <string>

#include "platform/Prefab.h"

namespace lumo {

class DialogController;

// The dialogs of the home screen: the settings (music, sound, language) and the quit question.
class HomeDialogs {
public:
    // Each language table names its own language under this key; the language buttons show it.
    static inline const std::string LANGUAGE_NAME_KEY = "home.language_name";

    static PrefabPtr Settings();
    static PrefabPtr QuitGame();
    // Puts both templates in the scene's dialog controller.
    static void Install(DialogController& dialogs);
};

}  // namespace lumo
