/*
 * Builds a copy of a template in the parent's scene or the current one, then places its root.
 */
#include "platform/Prefab.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace lumo {

GameObject* Instantiate(const PrefabPtr& prefab, glm::vec3 position, glm::quat rotation, GameObject* parent) {
    if (!prefab || !prefab->build) return nullptr;
    Scene* scene = parent ? parent->scene() : (Engine::HasCurrent() ? &Engine::Current().scene() : nullptr);
    if (!scene) {
        Log::Error("Instantiate " + prefab->name + ": no scene to create it in.");
        return nullptr;
    }
    GameObject* copy = prefab->build(*scene);
    if (!copy) return nullptr;
    // The parent is set first: position and rotation are world values, so they have to be applied
    // once the root hangs where it will stay.
    copy->transform().SetParent(parent ? &parent->transform() : nullptr, false);
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    return copy;
}

}  // namespace lumo
