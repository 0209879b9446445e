#include "platform/UiElement.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lumo {

namespace {
// Every UiElement alive, in creation order. Components are freed only at the removal point of a
// frame, so the raw pointers here are valid whenever anyone reads them.
std::vector<UiElement*>& Registry() {
    static std::vector<UiElement*> all;
    return all;
}
// Moves on whenever an element is made or freed.
uint64_t& RegistryEpoch() {
    static uint64_t epoch = 0;
    return epoch;
}

// What an element's place in the draw order depends on, besides the objects above it.
struct ElementState {
    const GameObject* object = nullptr;
    bool destroyed = false, objectDestroyed = false, active = false, inScene = false, enabled = false;
    int sortOrder = 0;
    bool operator==(const ElementState&) const = default;
};

ElementState StateOf(const UiElement* e, const Scene& scene) {
    ElementState s;
    s.object = e->gameObject();
    s.destroyed = e->IsDestroyed();
    s.enabled = e->enabled;
    s.sortOrder = e->sortOrder;
    if (const GameObject* o = s.object) {
        s.objectDestroyed = o->IsDestroyed();
        s.active = o->activeInHierarchy();
        s.inScene = o->scene() == &scene;
    }
    return s;
}

bool Live(const ElementState& s) {
    return s.object && s.inScene && !s.destroyed && !s.objectDestroyed && s.active;
}

// The last draw order worked out and what it came from: every element's state and, for the live
// ones, the objects from each up to its parent element. The order stands while none of it changed,
// so the pointer's hit tests and each drawn frame do not sort the canvas again.
struct DrawOrderCache {
    const Scene* scene = nullptr;
    uint64_t epoch = ~uint64_t(0);
    struct Seen {
        ElementState state;
        uint32_t chainBegin = 0, chainEnd = 0;
        bool toRoot = false;  // no parent element: the chain runs to the top of the hierarchy
    };
    std::vector<Seen> seen;  // one per registered element, in registry order
    std::vector<const Transform*> chains;
    std::vector<UiElement*> order;

    bool StillValid(const Scene& s) const {
        const std::vector<UiElement*>& all = Registry();
        if (scene != &s || epoch != RegistryEpoch() || seen.size() != all.size()) return false;
        for (size_t i = 0; i < all.size(); ++i) {
            const Seen& was = seen[i];
            if (!(StateOf(all[i], s) == was.state)) return false;
            if (!Live(was.state)) continue;
            const Transform* t = was.state.object->transform().parent();
            for (uint32_t k = was.chainBegin; k < was.chainEnd; ++k, t = t->parent())
                if (t != chains[k]) return false;
            if (was.toRoot && t) return false;
        }
        return true;
    }
};

DrawOrderCache& OrderCache() {
    static DrawOrderCache cache;
    return cache;
}
}  // namespace

UiElement::UiElement() {
    Registry().push_back(this);
    ++RegistryEpoch();
}

UiElement::~UiElement() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    ++RegistryEpoch();
}

UiElement* UiElement::ParentElement() const {
    if (!gameObject()) return nullptr;
    for (Transform* t = gameObject()->transform().parent(); t; t = t->parent())
        if (auto* e = t->gameObject()->GetComponent<UiElement>()) return e;
    return nullptr;
}

glm::vec2 UiElement::CanvasSize() {
    if (!Engine::HasCurrent()) return {kCanvasWidth, kCanvasHeight};
    return glm::vec2(Engine::Current().screen().canvasSize());
}

UiElement::Layout UiElement::ComputeLayout() const {
    const glm::vec2 canvas = CanvasSize();
    RectF parentRect{0, 0, canvas.x, canvas.y};
    glm::vec2 scale{1.f}, offset{0.f};
    if (const UiElement* p = ParentElement()) {
        Layout pl = p->ComputeLayout();
        parentRect = pl.rect;
        scale = pl.scale;
        offset = pl.offset;
    }
    Layout l;
    glm::vec2 pivotPoint;
    if (fillParent) {
        pivotPoint = parentRect.min() + pivot * glm::vec2(parentRect.w, parentRect.h);
        l.rect = parentRect;
    } else {
        pivotPoint = parentRect.min() + anchor * glm::vec2(parentRect.w, parentRect.h) + position;
        l.rect = {pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y, size.x, size.y};
    }
    glm::vec2 own{1.f};
    if (gameObject()) own = glm::vec2(gameObject()->transform().localScale);
    // Children's frame: scaled about this element's pivot, then by the parents' mapping.
    glm::vec2 childScale = scale * own;
    glm::vec2 childOffset = offset + scale * (pivotPoint - pivotPoint * own);
    l.scale = childScale;
    l.offset = childOffset;
    glm::vec2 a = l.rect.min() * childScale + childOffset, b = l.rect.max() * childScale + childOffset;
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    l.screen = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return l;
}

RectF UiElement::ScreenRect() const {
    return ComputeLayout().screen;
}

std::vector<UiElement*> UiElement::InDrawOrder(const Scene& scene) {
    DrawOrderCache& cache = OrderCache();
    if (cache.StillValid(scene)) return cache.order;
    cache.scene = &scene;
    cache.epoch = RegistryEpoch();
    cache.seen.clear();
    cache.chains.clear();
    // Elements on live, active objects of this scene; each hangs under its parent element.
    std::vector<std::pair<UiElement*, UiElement*>> live;  // element, parent element
    for (UiElement* e : Registry()) {
        DrawOrderCache::Seen seen;
        seen.state = StateOf(e, scene);
        seen.chainBegin = seen.chainEnd = uint32_t(cache.chains.size());
        if (Live(seen.state)) {
            UiElement* parent = nullptr;
            for (Transform* t = e->gameObject()->transform().parent(); t && !parent; t = t->parent()) {
                cache.chains.push_back(t);
                parent = t->gameObject()->GetComponent<UiElement>();
            }
            seen.chainEnd = uint32_t(cache.chains.size());
            seen.toRoot = parent == nullptr;
            live.emplace_back(e, parent);
        }
        cache.seen.push_back(seen);
    }
    std::unordered_map<const UiElement*, std::vector<UiElement*>> children;
    std::vector<UiElement*> roots;
    for (const auto& [e, p] : live) {
        if (p && !p->IsDestroyed())
            children[p].push_back(e);
        else
            roots.push_back(e);
    }
    auto bySortOrder = [](const UiElement* a, const UiElement* b) { return a->sortOrder < b->sortOrder; };
    std::stable_sort(roots.begin(), roots.end(), bySortOrder);
    std::vector<UiElement*>& out = cache.order;
    out.clear();
    out.reserve(live.size());
    // Iterative depth-first walk; a disabled element is skipped but its children still draw.
    std::vector<UiElement*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        UiElement* e = stack.back();
        stack.pop_back();
        if (e->enabled) out.push_back(e);
        auto it = children.find(e);
        if (it == children.end()) continue;
        auto& kids = it->second;
        std::stable_sort(kids.begin(), kids.end(), bySortOrder);
        stack.insert(stack.end(), kids.rbegin(), kids.rend());
    }
    return out;
}

UiElement* UiElement::RaycastAt(glm::vec2 p) {
    if (!Engine::HasCurrent()) return nullptr;
    std::vector<UiElement*> order = InDrawOrder(Engine::Current().scene());
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->ScreenRect().Contains(p)) return *it;
    return nullptr;
}

}  // namespace lumo
