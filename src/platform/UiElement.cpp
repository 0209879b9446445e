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
}  // namespace

UiElement::UiElement() {
    Registry().push_back(this);
}

UiElement::~UiElement() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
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
    // Elements on live, active objects of this scene; each hangs under its parent element.
    std::vector<UiElement*> live;
    for (UiElement* e : Registry()) {
        GameObject* o = e->gameObject();
        if (!o || o->scene() != &scene || e->IsDestroyed() || o->IsDestroyed() || !o->activeInHierarchy())
            continue;
        live.push_back(e);
    }
    std::unordered_map<const UiElement*, std::vector<UiElement*>> children;
    std::vector<UiElement*> roots;
    for (UiElement* e : live) {
        UiElement* p = e->ParentElement();
        if (p && !p->IsDestroyed())
            children[p].push_back(e);
        else
            roots.push_back(e);
    }
    auto bySortOrder = [](const UiElement* a, const UiElement* b) { return a->sortOrder < b->sortOrder; };
    std::stable_sort(roots.begin(), roots.end(), bySortOrder);
    std::vector<UiElement*> out;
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
