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
    std::vector<PointerHandler*> out;
    if (!o || o->IsDestroyed() || !o->activeInHierarchy()) return out;
    for (auto& c : o->components()) {
        if (c->IsDestroyed() || !c->enabled || !c->started()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) out.push_back(h);
    }
    return out;
}

// Each call re-checks the object: a handler may remove it or its neighbours.
template <class F>
void Deliver(GameObject* o, F&& f) {
    for (PointerHandler* h : HandlersOf(o)) {
        if (o->IsDestroyed()) return;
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
    for (Collider* c : scene.FindObjectsOfType<Collider>()) {
        GameObject* o = c->gameObject();
        if (!c->enabled || !o->activeInHierarchy() || HandlersOf(o).empty()) continue;
        const ColliderShape shape = c->WorldShape();
        if (!shape.IsFinite() || !shape.Overlaps(probe)) continue;
        const float z = o->transform().position().z;
        if (!best || z < bestZ || (z == bestZ && c->creationOrder() > bestOrder)) {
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
        pressed_.Reset();
        if (!UiElement::AnyRaycastTargetAt(screen)) {
            const glm::vec3 world = engine.camera().ScreenToWorldPoint(screen);
            if (GameObject* o = ObjectAt(engine.scene(), {world.x, world.y})) {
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
        const bool over = ObjectAt(engine.scene(), {world.x, world.y}) == o;
        Deliver(o, [](PointerHandler& h) { h.OnMouseUp(); });
        if (over && !o->IsDestroyed()) Deliver(o, [screen](PointerHandler& h) { h.OnPointerClick(screen); });
    } else if (in.GetPointer()) {
        Deliver(o, [](PointerHandler& h) { h.OnMouseDrag(); });
    }
}

}  // namespace lumo
