#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace lumo {

class Scene;

// A named thing in the scene: a transform plus components. Created through Scene::Create,
// removed with Scene::Destroy (which also removes its children).
class GameObject : public Object {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;
    // Kept when the scene changes (the persistent service object).
    bool dontDestroyOnLoad = false;

    Scene* scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    // Kept up to date by SetActive and re-parenting, so asking costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component; its Awake runs now (if the object is active), its Start before its
    // first Update on a later frame.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    // The first live component that is a T, or nullptr. The answer is remembered per type until
    // a component is added or destroyed here: the same look-ups run every frame, and a
    // dynamic_cast that fails walks the class tree comparing type names.
    template <class T>
    T* GetComponent() const {
        const void* key = &kTypeKey<T>;
        for (const Found& f : found_)
            if (f.type == key) return static_cast<T*>(f.component);
        T* found = nullptr;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    break;
                }
        found_.push_back({key, static_cast<void*>(found)});
        return found;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (auto* t = ch->gameObject()->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Moves on whenever a component is added here or destroyed: what was found among the
    // components before is still right while it stays the same.
    uint64_t componentsVersion() const { return componentsVersion_; }

private:
    // One address per type asked for: the key of the remembered look-ups.
    template <class T>
    static inline char kTypeKey = 0;
    struct Found {
        const void* type;
        void* component;  // a T*, or nullptr
    };

    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    // Forgets the remembered look-ups (the components changed).
    void ForgetLookups() {
        found_.clear();
        ++componentsVersion_;
    }
    friend class Transform;
    // Works out activeInHierarchy again from the parent's, here and below.
    void RefreshActive();

    Scene* scene_;
    Transform transform_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Found> found_;
    uint64_t componentsVersion_ = 0;
};

}  // namespace lumo
