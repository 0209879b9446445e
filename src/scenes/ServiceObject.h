#pragma once

namespace lumo {

class GameObject;
class Scene;

// The object that lives across scene changes and carries the game-wide services: sound, music,
// the remote configuration, the outside-integration hub and the keeper that commits progress when
// the window loses focus; beside it, the screen fader between scenes. Every scene makes sure it exists.
class ServiceObject {
public:
    static constexpr const char* NAME = "Services";
    // Creates it on first call; later calls return the one that exists.
    static GameObject* Ensure(Scene& scene);
};

}  // namespace lumo
