/*
 * Keeps activeInHierarchy_ current by pushing changes down the transform tree, and gives each new
 * component its owner before the scene hears of it.
 */
#include "platform/GameObject.h"

#include "platform/Scene.h"

namespace lumo {

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_.parent();
    const bool now = active_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // Children depend only on this value, so an unchanged result ends the walk.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (Transform* child : transform_.children()) child->gameObject()->RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // Comes before the scene call, since a remembered nullptr would hide the new component.
    ForgetLookups();
    if (scene_) scene_->OnComponentAdded(raw);
}

}  // namespace lumo
