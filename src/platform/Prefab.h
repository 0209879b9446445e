#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

namespace lumo {

class GameObject;
class Scene;

// A named template: `build` creates a fresh copy of an object hierarchy (the root and its children,
// with their components) in the given scene and returns the root. Components added by `build` get
// their Awake during the build, before Instantiate has placed the root; they see the final place from
// Start on.
struct Prefab {
    std::string name;
    std::function<GameObject*(Scene&)> build;

    static std::shared_ptr<Prefab> Make(std::string name, std::function<GameObject*(Scene&)> build) {
        return std::make_shared<Prefab>(Prefab{std::move(name), std::move(build)});
    }
};

using PrefabPtr = std::shared_ptr<Prefab>;

// Creates a copy of the template at a world position and rotation, under `parent` when given (the
// copy keeps its own local scale). The copy goes into the parent's scene, else into the current
// engine's scene. Returns nullptr for a null template, one without a build function, or a build
// that made nothing.
GameObject* Instantiate(const PrefabPtr& prefab, glm::vec3 position,
                        glm::quat rotation = glm::quat(1.f, 0.f, 0.f, 0.f), GameObject* parent = nullptr);

}  // namespace lumo
