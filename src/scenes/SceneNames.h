#pragma once

namespace lumo {

// The names the game's scenes are registered, loaded and counted under.
struct SceneNames {
    // The scene the game opens on.
    static constexpr const char* FIRST = "First";
    // A level: the field, the chains and the cannon.
    static constexpr const char* LEVEL = "Level";
};

}  // namespace lumo
