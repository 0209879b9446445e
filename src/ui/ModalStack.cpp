/*
 * Keeps an ordered list of open modals and a single blocker element that is moved to lie just
 * under the top one. Push and Remove change the list and then call Arrange, which reassigns the
 * sort orders and switches the blocker; LateUpdate repeats it, so a destroyed modal drops out
 * without a Remove. The list holds Refs, so queries made between two Arrange calls skip dead
 * entries.
 */
#include "ui/ModalStack.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiElement.h"
#include "platform/UiImage.h"
#include "ui/UiEventSystem.h"

namespace lumo {

Ref<ModalStack> ModalStack::instance;

ModalStack* ModalStack::Ensure(Scene& scene) {
    // The shared instance may belong to another scene, so it counts only if its scene matches.
    if (ModalStack* s = instance.get(); s && s->gameObject()->scene() == &scene) return s;
    if (auto* found = scene.FindObjectOfType<ModalStack>()) return found;
    return scene.Create("ModalStack")->AddComponent<ModalStack>();
}

void ModalStack::Awake() {
    instance = this;
    UiEventSystem::Ensure();
    GameObject* b = gameObject()->scene()->Create("ModalBlocker", gameObject());
    auto* image = b->AddComponent<UiImage>();
    image->fillParent = true;  // the whole canvas, whatever the window's shape
    image->color = overlayColor;
    b->SetActive(false);
    blocker_ = b;
}

void ModalStack::OnDestroy() {
    // A newer stack may have taken over the instance, which must then stay.
    if (instance.Is(this)) instance.Reset();
}

void ModalStack::Push(GameObject* modal) {
    if (!modal || modal->IsDestroyed()) return;
    Remove(modal);
    modals_.push_back(modal);
    Arrange();
}

void ModalStack::Remove(GameObject* modal) {
    std::erase_if(modals_, [&](const Ref<GameObject>& m) { return m.get() == modal; });
    Arrange();
}

GameObject* ModalStack::top() const {
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
        if (GameObject* o = it->get()) return o;
    return nullptr;
}

size_t ModalStack::count() const {
    return size_t(
        std::count_if(modals_.begin(), modals_.end(), [](const Ref<GameObject>& m) { return bool(m); }));
}

bool ModalStack::Reaches(const GameObject* o) const {
    const GameObject* root = top();
    if (!root) return true;
    // Walks up from the object to its ancestors; a null object reaches nothing while a modal is
    // open.
    for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

void ModalStack::Arrange() {
    std::erase_if(modals_, [](const Ref<GameObject>& m) { return !m; });
    int order = BASE_SORT_ORDER;
    for (auto& m : modals_) {
        if (auto* e = m->GetComponent<UiElement>()) e->sortOrder = order + 1;
        order += 2;
    }
    GameObject* b = blocker_.get();
    if (!b) return;
    if (auto* image = b->GetComponent<UiImage>()) {
        // Modals take odd orders and the blocker the even one below the top: with two open they
        // get 1001 and 1003, and the blocker 1002.
        image->sortOrder = modals_.empty() ? BASE_SORT_ORDER : order - 2;
        image->color = overlayColor;
    }
    b->SetActive(!modals_.empty());
}

}  // namespace lumo
