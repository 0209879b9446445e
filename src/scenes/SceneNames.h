#pragma once

namespace lumo {

// The names the game's scenes are registered, loaded and counted under.
struct SceneNames {
    // The title screen: play, settings, quit.
    static constexpr const char* HOME = "Home";
    // The scene the game opens on: the home screen, which also sets the application up.
    static constexpr const char* FIRST = HOME;
    // The level map: one button per level.
    static constexpr const char* MAP = "Map";
    // A level: the field, the chains and the cannon.
    static constexpr const char* LEVEL = "Level";
};

}  // namespace lumo
