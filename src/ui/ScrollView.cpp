/*
 * Moves a content element inside a viewport by setting its position to the negated scroll offset.
 * Dragging, the wheel, CenterOn and coasting all pass their wanted offset through Clamp, then
 * Place it, then Cull the items against the new view. OnDrag also builds up a velocity, which
 * LateUpdate spends once the drag has ended. Pointer and screen rectangles are in canvas pixels
 * while offsets are in the viewport's layout pixels, so CanvasScale converts between them.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/UiElement.h"

namespace lumo {

namespace {
// Coasting below this speed (canvas pixels a second) stops.
constexpr float kRestSpeed = 1.f;
}  // namespace

void ScrollView::Start() {
    if (UiElement* c = content.get()) {
        // With anchor and pivot both at the top-left corner, the position is exactly the negated
        // offset, which scrollOffset and Place rely on.
        c->anchor = c->pivot = {0.f, 0.f};
        Place(Clamp(scrollOffset()));
    }
    Cull();
}

glm::vec2 ScrollView::scrollOffset() const {
    const UiElement* c = content.get();
    return c ? -c->position : glm::vec2(0.f);
}

glm::vec2 ScrollView::maxOffset() const {
    const UiElement* c = content.get();
    const UiElement* v = element();
    if (!c || !v) return glm::vec2(0.f);
    // Content smaller than the viewport gives 0, so it cannot scroll on that axis.
    return glm::max(c->size - v->size, glm::vec2(0.f));
}

glm::vec2 ScrollView::Clamp(glm::vec2 o) const {
    const glm::vec2 hi = maxOffset();
    // NaN or infinity would pass into the content's position, so it falls back to the start of the
    // range.
    if (!std::isfinite(o.x)) o.x = 0;
    if (!std::isfinite(o.y)) o.y = 0;
    o = glm::clamp(o, glm::vec2(0.f), hi);
    // An axis that is switched off ignores the request and keeps its present offset, still held
    // within range.
    if (!horizontal) o.x = std::clamp(scrollOffset().x, 0.f, hi.x);
    if (!vertical) o.y = std::clamp(scrollOffset().y, 0.f, hi.y);
    return o;
}

void ScrollView::Place(glm::vec2 offset) {
    if (UiElement* c = content.get()) c->position = -offset;
}

void ScrollView::SetScrollOffset(glm::vec2 offset) {
    velocity_ = glm::vec2(0.f);
    Place(Clamp(offset));
    Cull();
}

void ScrollView::CenterOn(const UiElement& item) {
    const UiElement* v = element();
    if (!v || !content) return;
    const RectF r = item.ScreenRect(), view = v->ScreenRect();
    const glm::vec2 k = CanvasScale();
    // The distance between the centres is in canvas pixels: at scale 0.5, 50 of them are 100
    // layout pixels of scrolling.
    SetScrollOffset(scrollOffset() + (r.center() - view.center()) / k);
}

glm::vec2 ScrollView::CanvasScale() const {
    const UiElement* v = element();
    if (!v) return glm::vec2(1.f);
    const RectF r = v->ScreenRect();
    glm::vec2 k{v->size.x != 0 ? r.w / std::abs(v->size.x) : 1.f,
                v->size.y != 0 ? r.h / std::abs(v->size.y) : 1.f};
    // A zero or NaN scale becomes 1, since callers divide by it.
    if (!(k.x > 0)) k.x = 1;
    if (!(k.y > 0)) k.y = 1;
    return k;
}

void ScrollView::OnBeginDrag(glm::vec2 canvas) {
    dragging_ = true;
    velocity_ = glm::vec2(0.f);
    dragStartPointer_ = canvas;
    // Each drag step is worked out from these starting values rather than added to the last, so
    // rounding and clamping do not pile up.
    dragStartOffset_ = lastOffset_ = scrollOffset();
}

void ScrollView::OnDrag(glm::vec2 canvas) {
    if (!dragging_) return;
    // The content follows the pointer: moving the pointer up scrolls down.
    const glm::vec2 offset = Clamp(dragStartOffset_ - (canvas - dragStartPointer_) / CanvasScale());
    Place(offset);
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0) {
        // Smoothed, so one jittery frame does not fling the list.
        const glm::vec2 now = (offset - lastOffset_) / dt;
        // At dt = 0.02 the velocity moves a fifth of the way to the newest speed; from 0.1 seconds
        // up it takes that speed whole.
        velocity_ += (now - velocity_) * std::min(1.f, dt * 10.f);
    }
    // The clamped offset is stored, so pulling against an end measures as no movement and the
    // velocity fades.
    lastOffset_ = offset;
    Cull();
}

void ScrollView::OnEndDrag(glm::vec2) {
    dragging_ = false;
    if (!inertia) velocity_ = glm::vec2(0.f);
}

void ScrollView::OnWheel(float notches) {
    glm::vec2 step{0.f};
    if (vertical)
        step.y = -notches * wheelStep;
    else if (horizontal)
        step.x = -notches * wheelStep;
    // Going through SetScrollOffset means a wheel step also ends any coasting.
    SetScrollOffset(scrollOffset() + step);
}

void ScrollView::LateUpdate() {
    if (dragging_ || !content) return;
    const float dt = Time::unscaledDeltaTime();
    if (glm::length(velocity_) < kRestSpeed || !(dt > 0)) {
        velocity_ = glm::vec2(0.f);
        return;
    }
    const glm::vec2 wanted = scrollOffset() + velocity_ * dt;
    const glm::vec2 placed = Clamp(wanted);
    // At an end the coasting stops on that axis.
    if (placed.x != wanted.x) velocity_.x = 0;
    if (placed.y != wanted.y) velocity_.y = 0;
    // Raising the rate to dt makes the slowdown independent of frame rate: with 0.135, a speed of
    // 1000 is 135 after one second, however many frames that took.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
    Place(placed);
    Cull();
}

void ScrollView::Cull() {
    UiElement* c = content.get();
    UiElement* v = element();
    if (!c || !v) return;
    std::erase_if(culled_, [](const Ref<GameObject>& o) { return !o; });
    if (!cullItems) {
        // Turning culling off gives back the items that were hidden by it, then forgets them.
        for (auto& o : culled_) o->SetActive(true);
        culled_.clear();
        return;
    }
    const RectF view = v->ScreenRect();
    // The margin is set in layout pixels but compared with screen rectangles, so it is scaled
    // first.
    const glm::vec2 m = cullMargin * CanvasScale();
    const RectF near{view.x - m.x, view.y - m.y, view.w + 2 * m.x, view.h + 2 * m.y};
    for (Transform* t : c->gameObject()->transform().children()) {
        GameObject* item = t->gameObject();
        const UiElement* e = item->GetComponent<UiElement>();
        if (!e || item->IsDestroyed()) continue;
        const RectF r = e->ScreenRect();
        const bool inside = r.Overlaps(near);
        auto it = std::find_if(culled_.begin(), culled_.end(),
                               [&](const Ref<GameObject>& o) { return o.get() == item; });
        if (inside && it != culled_.end()) {
            item->SetActive(true);
            culled_.erase(it);
        } else if (!inside && it == culled_.end() && item->activeSelf()) {
            // Only items the list switched off itself come back on.
            item->SetActive(false);
            culled_.push_back(item);
        }
    }
}

}  // namespace lumo
