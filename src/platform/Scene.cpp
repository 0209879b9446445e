/*
 * Owns the game objects and runs their components' hooks, with destruction split in two: marking
 * only sets flags, and RemoveDestroyed later calls OnDestroy and frees the memory. A new component
 * enters the hook lists and pendingStart_ together, but gets Update only after StartNewComponents
 * has set started_. The lists hold raw pointers, so they must be purged before the objects that
 * own the components are freed. freedEpoch_ links the two sides: a list that is being run stops
 * when that number moves.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/Scheduler.h"

namespace lumo {

namespace {
// Component::isActiveAndEnabled, inlined for the per-frame lists.
inline bool Runs(const Component* c) {
    const GameObject* o = c->gameObject();
    return c->enabled && !c->IsDestroyed() && o && o->activeInHierarchy();
}
}  // namespace

// Goes through the normal removal, so OnDestroy runs while the objects are still allocated.
Scene::~Scene() {
    for (auto& o : objects_) MarkDestroyed(o.get());
    RemoveDestroyed();
}

GameObject* Scene::Create(const std::string& name, GameObject* parent) {
    // The object sits behind a unique_ptr, so the returned pointer stays good when objects_ grows.
    objects_.push_back(std::make_unique<GameObject>(this, name));
    GameObject* o = objects_.back().get();
    if (parent) o->transform().SetParent(&parent->transform(), false);
    return o;
}

// The component joins both update lists whatever hooks it has; RunList drops it later by its
// flags. On an inactive object Awake is put off to StartNewComponents, and awoken_ keeps it from
// running twice.
void Scene::OnComponentAdded(Component* c) {
    components_.push_back(c);
    updates_.push_back(c);
    lateUpdates_.push_back(c);
    pendingStart_.push_back(Ref<Component>(c));
    if (c->gameObject()->activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
    }
}

// Frees nothing, so the raw pointers in the lists stay valid until RemoveDestroyed. The test of
// destroyed_ ends the recursion at a child marked earlier.
void Scene::MarkDestroyed(GameObject* o) {
    if (!o || o->destroyed_) return;
    o->destroyed_ = true;
    anyDestroyed_ = true;
    for (auto& c : o->components_) c->destroyed_ = true;
    o->ForgetLookups();
    for (Transform* ch : o->transform().children()) MarkDestroyed(ch->gameObject());
}

void Scene::Destroy(GameObject* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    // An infinite delay fails this test too and destroys at once. The callback holds a Ref instead
    // of the raw pointer, because the object may be freed before the time comes.
    if (std::isfinite(delay) && delay > 0) {
        Ref<GameObject> ref(object);
        Scheduler::Current().Add(object->id(), "", delay, [this, ref] {
            if (GameObject* o = ref.get()) MarkDestroyed(o);
        });
        return;
    }
    MarkDestroyed(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    component->destroyed_ = true;
    anyDestroyed_ = true;
    if (GameObject* o = component->gameObject()) o->ForgetLookups();
}

// Scans in creation order, so among objects of the same name the oldest wins. Inactive objects are
// found too.
GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->IsDestroyed() && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (!o->IsDestroyed() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->IsDestroyed() && o->tag == tag) out.push_back(o.get());
    return out;
}

void Scene::StartNewComponents() {
    if (pendingStart_.empty()) return;
    // Components waiting for their object go round every frame: reuse the lists' storage.
    std::vector<Ref<Component>> pending;
    pending.swap(startScratch_);
    pending.clear();
    // pendingStart_ is now the empty list, so a component added by an Awake or Start below lands
    // there and waits for the next call, without disturbing this loop.
    pending.swap(pendingStart_);
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c) continue;
        if (!Runs(c)) {
            pendingStart_.push_back(ref);  // starts once its object is active and it is enabled
            continue;
        }
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Awake may have destroyed the component, and then Start must not run. One that only
        // disabled itself in that Awake still gets its Start now.
        if (c->IsDestroyed()) continue;
        c->started_ = true;
        c->Start();
    }
    pending.clear();
    if (pending.capacity() > startScratch_.capacity()) startScratch_.swap(pending);
}

template <class Call, class Skip>
void Scene::RunList(std::vector<Component*>& list, Call call, Skip skip) {
    // Components added during the run wait for the next step, as they always have.
    const uint64_t epoch = freedEpoch_;
    // The count is fixed and the list is indexed, because a call may append and move the storage.
    // With three entries and a fourth added by the first call, the loop still ends after index 2.
    const size_t n = list.size();
    bool dropped = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (skip(c)) {
            dropped = true;
            continue;
        }
        if (!c->started_ || !Runs(c)) continue;
        // The call may free c itself, so the epoch is compared before c or the list is touched
        // again.
        call(c);
        // A scene loaded on the spot freed what this list held and closed it up: stop here.
        if (freedEpoch_ != epoch) return;
        // Asked a second time to catch a flag that was set during the call.
        dropped = dropped || skip(c);
    }
    // Erasing waits until the loop is over, so that the indices stay in step.
    if (dropped) std::erase_if(list, skip);
}

void Scene::UpdateAll() {
    RunList(
        updates_, [](Component* c) { c->Update(); }, [](const Component* c) { return c->noUpdate_; });
}

void Scene::LateUpdateAll() {
    RunList(
        lateUpdates_, [](Component* c) { c->LateUpdate(); },
        [](const Component* c) { return c->noLateUpdate_; });
}

void Scene::RemoveDestroyed() {
    // Every mark sets anyDestroyed_, and a removal frees all that is marked.
    if (!anyDestroyed_) return;
    // OnDestroy may destroy more objects: repeat until nothing new is marked.
    std::unordered_set<Component*> notified;
    while (anyDestroyed_) {
        // Cleared before the scan, so a mark made by an OnDestroy below brings another round. If
        // A's OnDestroy destroys B, the first round notifies A and the second B; `notified` keeps
        // A from being told twice.
        anyDestroyed_ = false;
        // Collected first, since an OnDestroy that adds a component would change components_
        // during the walk.
        std::vector<Component*> dying;
        for (Component* c : components_)
            if (c->destroyed_ && !notified.count(c)) dying.push_back(c);
        for (Component* c : dying) {
            notified.insert(c);
            c->OnDestroy();
        }
    }
    if (notified.empty() &&
        std::none_of(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }))
        return;
    // The flags are read through the raw pointers, so this purge has to come before anything is
    // freed.
    auto gone = [](Component* c) { return c->destroyed_; };
    std::erase_if(components_, gone);
    std::erase_if(updates_, gone);
    std::erase_if(lateUpdates_, gone);
    ++freedEpoch_;
    // Free components destroyed on their own (their object lives on).
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        auto& cs = o->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->destroyed_; }), cs.end());
    }
    // Unhook destroyed objects from surviving parents, then free them.
    for (auto& o : objects_) {
        if (!o->destroyed_) continue;
        Transform& t = o->transform();
        // Otherwise the surviving parent would keep a pointer to a freed child.
        if (t.parent() && !t.parent()->gameObject()->destroyed_) t.SetParent(nullptr, false);
    }
    std::vector<std::unique_ptr<GameObject>> dead;
    // The stable partition keeps the survivors in creation order, on which the Find methods rely.
    auto mid =
        std::stable_partition(objects_.begin(), objects_.end(), [](auto& o) { return !o->destroyed_; });
    for (auto it = mid; it != objects_.end(); ++it) dead.push_back(std::move(*it));
    objects_.erase(mid, objects_.end());
    // Children first is not needed: transforms of dead objects only point at each other.
    for (auto& o : dead) o->transform_.children_.clear(), o->transform_.parent_ = nullptr;
    dead.clear();
}

void Scene::Unload() {
    for (auto& o : objects_) {
        bool keep = false;
        // A flag on any ancestor keeps the object. A flag on a child alone does not, since marking
        // its unkept parent marks the child as well.
        for (const Transform* t = &o->transform(); t; t = t->parent())
            if (t->gameObject()->dontDestroyOnLoad) keep = true;
        if (!keep) MarkDestroyed(o.get());
    }
    RemoveDestroyed();
}

// Disabled and inactive components are told too; those added during the broadcast are not.
void Scene::BroadcastApplicationPause(bool paused) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (!components_[i]->IsDestroyed()) components_[i]->OnApplicationPause(paused);
}

}  // namespace lumo
