#pragma once

namespace lumo {

// The names the game's scenes are registered, loaded and counted under.
struct SceneNames {
    // The scene the game opens on.
    static constexpr const char* FIRST = "First";
    // The title screen: play, settings, quit.
    static constexpr const char* HOME = "Home";
    // The level map: one button per level.
    static constexpr const char* MAP = "Map";
    // A level: the field, the chains and the cannon.
    static constexpr const char* LEVEL = "Level";
};

}  // namespace lumo
