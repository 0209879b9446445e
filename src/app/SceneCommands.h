#pragma once
#include <optional>
#include <string>

#include "screens/DialogType.h"

namespace lumo {

class Engine;

// The scene side of the command line: `--scene home|map|level` and `--dialog NAME`. Each check
// returns an empty string when all is well, else the message to print.
class SceneCommands {
public:
    // The registered name of a scene asked for by its command-line name; nullopt for any other.
    static std::optional<std::string> SceneName(const std::string& arg);
    // `--scene` names a scene the game has: its command-line names are listed otherwise.
    static std::string CheckSceneArg(const std::string& arg);
    // `--dialog` names a kind of dialog.
    static std::string CheckDialogArg(const std::string& arg);
    // Shows the dialog over the scene just built (replacing any other); the message when the scene
    // has no dialogs or no template for that kind.
    static std::string OpenDialog(Engine& engine, const std::string& arg);
    // The scene's name for a person reading the output ("home", "level").
    static std::string DisplayName(const std::string& sceneName);
};

}  // namespace lumo
