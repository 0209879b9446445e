#pragma once

namespace lumo {

class Engine;
struct LaunchOptions;

// Registers the game's scenes with the engine by name (SceneNames).
class GameScenes {
public:
    static void Register(Engine& engine, const LaunchOptions& options);
};

}  // namespace lumo
