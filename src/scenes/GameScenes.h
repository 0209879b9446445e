#pragma once

namespace lumo {

class Engine;
struct LaunchOptions;

// Registers the game's scenes with the engine by name (SceneNames). Every scene starts with the
// service object and its UI camera, which fits the world camera to the window.
class GameScenes {
public:
    static void Register(Engine& engine, const LaunchOptions& options);
};

}  // namespace lumo
