/*
 * Turns command-line words for scenes and dialogs into registered scene names and shown dialogs,
 * or into error text. The checks need no engine, while OpenDialog reads the active scene and the
 * current DialogController, so it must run after a scene is loaded. It parses the dialog name
 * again instead of relying on an earlier check.
 */
#include "SceneCommands.h"

#include <algorithm>
#include <cctype>

#include "platform/Engine.h"
#include "scenes/SceneNames.h"
#include "screens/DialogController.h"
#include "screens/DialogTypeNames.h"

namespace lumo {

namespace {

// Written by hand: keep it in step with the names SceneName accepts.
constexpr const char* kSceneArgs = "home, map, level";

}  // namespace

// The match is exact and case-sensitive, so "Home" gives nullopt.
std::optional<std::string> SceneCommands::SceneName(const std::string& arg) {
    if (arg == "home") return std::string(SceneNames::HOME);
    if (arg == "map") return std::string(SceneNames::MAP);
    if (arg == "level") return std::string(SceneNames::LEVEL);
    return std::nullopt;
}

std::string SceneCommands::CheckSceneArg(const std::string& arg) {
    if (SceneName(arg)) return {};
    return "--scene: there is no scene '" + arg + "'; the scenes are " + kSceneArgs;
}

std::string SceneCommands::CheckDialogArg(const std::string& arg) {
    if (DialogTypeNames::Parse(arg)) return {};
    return "--dialog: there is no dialog '" + arg + "'; the dialogs are " + DialogTypeNames::ShortNames();
}

std::string SceneCommands::OpenDialog(Engine& engine, const std::string& arg) {
    const std::string scene = DisplayName(engine.activeSceneName());
    const std::optional<DialogType> type = DialogTypeNames::Parse(arg);
    if (!type) return CheckDialogArg(arg);
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs) return "--dialog " + arg + ": the " + scene + " scene shows no dialogs";
    const size_t index = size_t(*type);
    // The dialog type's value is the index into baseDialogs; a slot can be null, so the bounds
    // test must come first.
    if (index >= dialogs->baseDialogs.size() || !dialogs->baseDialogs[index]) {
        std::string here;
        for (int i = 0; i < int(dialogs->baseDialogs.size()); ++i)
            if (dialogs->baseDialogs[size_t(i)])
                here += (here.empty() ? "" : ", ") + std::string(DialogTypeNames::ShortName(DialogType(i)));
        return "--dialog " + arg + ": the " + scene + " scene has no such dialog; it has " + here;
    }
    dialogs->ShowDialog(*type, DialogShow::REPLACE_CURRENT);
    return {};
}

std::string SceneCommands::DisplayName(const std::string& sceneName) {
    std::string out = sceneName;
    // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace lumo
