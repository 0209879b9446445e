#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace lumo {

// The objects of the running scene and the per-object part of the frame: Start of new
// components, Update, LateUpdate and the removal of destroyed objects (the one point of the frame
// where memory is freed).
class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // Marks the object, its children and their components as destroyed; they read as none at
    // once and are freed at the end of the frame. With a delay > 0 the mark happens that many
    // seconds of game time later (unless the object is gone by then). A negative or NaN delay
    // counts as 0. Destroying twice, or destroying nullptr, does nothing.
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);

    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (auto& o : objects_)
            if (!o->IsDestroyed())
                if (auto* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (!o->IsDestroyed())
                for (auto* c : o->GetComponents<T>()) out.push_back(c);
        return out;
    }

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t ObjectCount() const { return objects_.size(); }

    // Frame steps, called by the engine in this order.
    void StartNewComponents();
    void UpdateAll();
    void LateUpdateAll();
    void RemoveDestroyed();
    // Scene change: destroys and removes every object not kept across scenes.
    void Unload();
    void BroadcastApplicationPause(bool paused);

private:
    friend class GameObject;
    void OnComponentAdded(Component* c);
    void MarkDestroyed(GameObject* o);
    // Runs one step's hook over its list in creation order, dropping the components found to have
    // none, and those destroyed.
    template <class Call, class Skip>
    void RunList(std::vector<Component*>& list, Call call, Skip skip);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order: the order of Update and LateUpdate
    // The components that may have an Update or a LateUpdate, in creation order.
    std::vector<Component*> updates_, lateUpdates_;
    // Moves on whenever components are freed, so a step's run stops if a scene is loaded during it.
    uint64_t freedEpoch_ = 0;
    std::vector<Ref<Component>> pendingStart_, startScratch_;
    bool anyDestroyed_ = false;
};

}  // namespace lumo
