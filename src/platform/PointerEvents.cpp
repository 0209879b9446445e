/*
 * Follows a press of the primary pointer from the object it lands on to its release. The frame of
 * the press picks the object and keeps a handle to it; later frames send drag, up and click to
 * that object, not to whatever lies under the pointer by then. A handler may destroy objects while
 * it runs, so liveness is checked again between calls.
 */
#include "platform/PointerEvents.h"

#include <vector>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PointerHandler.h"
#include "platform/Scene.h"
#include "platform/UiElement.h"

namespace lumo {

namespace {

// The handlers of an object that may hear the pointer now.
std::vector<PointerHandler*> HandlersOf(GameObject* o) {
    // The list is complete before any handler runs, so a handler that adds or removes components
    // does not disturb the walk over them.
    std::vector<PointerHandler*> out;
    if (!o || o->IsDestroyed() || !o->activeInHierarchy()) return out;
    for (auto& c : o->components()) {
        if (c->IsDestroyed() || !c->enabled || !c->started()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) out.push_back(h);
    }
    return out;
}

// Same component test as HandlersOf, but it stops at the first match and builds no list. It leaves
// the object's own state to the caller, which has already checked it.
bool HearsThePointer(GameObject* o) {
    for (auto& c : o->components())
        if (!c->IsDestroyed() && c->enabled && c->started() && dynamic_cast<PointerHandler*>(c.get()))
            return true;
    return false;
}

// Each call re-checks the object: a handler may remove it or its neighbours.
template <class F>
void Deliver(GameObject* o, F&& f) {
    for (PointerHandler* h : HandlersOf(o)) {
        if (o->IsDestroyed()) return;
        // PointerHandler carries no destroyed mark, so the cast goes across to the component that
        // does. A handler destroyed by an earlier one in the list is skipped here.
        if (auto* c = dynamic_cast<Component*>(h); c && !c->IsDestroyed()) f(*h);
    }
}

}  // namespace

PointerEvents* PointerEvents::Ensure() {
    if (!Engine::HasCurrent()) return nullptr;
    return &Engine::Current().GetOrAddSystem<PointerEvents>();
}

GameObject* PointerEvents::ObjectAt(const Scene& scene, glm::vec2 world) {
    // A point is a circle too small to matter next to any volume the game makes.
    const ColliderShape probe = ColliderShape::Circle(world, 1e-4f);
    GameObject* best = nullptr;
    float bestZ = 0;
    uint64_t bestOrder = 0;
    // One walk over the live objects; the cheap tests go first, the handlers are asked last.
    for (const auto& object : scene.objects()) {
        GameObject* o = object.get();
        if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
        for (const auto& component : o->components()) {
            if (component->IsDestroyed() || !component->enabled) continue;
            auto* c = dynamic_cast<Collider*>(component.get());
            if (!c) continue;
            const float z = o->transform().position().z;
            // With the best so far at z 2 and order 7, a collider at z 1 wins, one at z 2 with
            // order 9 wins, and one at z 2 with order 5 loses.
            const bool nearer = !best || z < bestZ || (z == bestZ && c->creationOrder() > bestOrder);
            if (!nearer) continue;
            const ColliderShape shape = c->WorldShape();
            if (!shape.IsFinite() || !shape.Overlaps(probe) || !HearsThePointer(o)) continue;
            best = o;
            bestZ = z;
            bestOrder = c->creationOrder();
        }
    }
    return best;
}

GameObject* PointerEvents::pressed() const {
    return pressed_.get();
}

void PointerEvents::OnFrame(Engine& engine) {
    const Input& in = engine.input();
    const glm::vec2 screen = in.pointerPosition();
    if (in.GetPointerDown()) {
        // Forgetting the old press first means that a press on UI or on empty ground leaves
        // nothing held, and later frames send nothing.
        pressed_.Reset();
        if (!UiElement::AnyRaycastTargetAt(screen)) {
            const glm::vec3 world = engine.camera().ScreenToWorldPoint(screen);
            if (GameObject* o = ObjectAt(engine.scene(), {world.x, world.y})) {
                // Stored before the delivery, so pressed() already names the object while
                // OnMouseDown runs.
                pressed_ = o;
                Deliver(o, [](PointerHandler& h) { h.OnMouseDown(); });
            }
        }
        return;
    }
    GameObject* o = pressed_.get();
    if (!o) return;
    if (in.GetPointerUp()) {
        pressed_.Reset();
        const glm::vec3 world = engine.camera().ScreenToWorldPoint(screen);
        // Decided before OnMouseUp is sent, so a handler that moves or removes objects on release
        // does not change whether this was a click.
        const bool over = ObjectAt(engine.scene(), {world.x, world.y}) == o;
        Deliver(o, [](PointerHandler& h) { h.OnMouseUp(); });
        if (over && !o->IsDestroyed()) Deliver(o, [screen](PointerHandler& h) { h.OnPointerClick(screen); });
    } else if (in.GetPointer()) {
        Deliver(o, [](PointerHandler& h) { h.OnMouseDrag(); });
    }
}

}  // namespace lumo
