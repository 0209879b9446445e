/*
 * Turns the frame's pointer and wheel state into widget calls. A press picks the pressed widget
 * and a possible drag target, a hold feeds the pressed widget or hands the gesture over to the
 * drag, and Release ends either one. Hit tests start at the topmost element, pass the modal rule
 * and then climb the parents to a widget. The handles and the press point carry the gesture from
 * frame to frame.
 */
#include "ui/UiEventSystem.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UiElement.h"
#include "ui/ModalStack.h"
#include "ui/Widget.h"

namespace lumo {

namespace {

// The nearest widget on `o` or above it that `want` accepts, below the modal root when one is given.
template <class F>
Widget* Nearest(GameObject* o, const GameObject* stopAt, F&& want) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
        GameObject* g = t->gameObject();
        for (auto& c : g->components()) {
            auto* w = dynamic_cast<Widget*>(c.get());
            // Only the component's own enabled flag is tested here; whether the widget is
            // interactable is left to `want`.
            if (w && !w->IsDestroyed() && w->enabled && want(*w)) return w;
        }
        // Tested after the object's own components, so a widget on the modal root itself still
        // counts. A null stopAt matches nothing and the climb goes to the top of the tree.
        if (g == stopAt) break;
    }
    return nullptr;
}

// Repeats the full hit test, so a widget covered by another one is not under the pointer even when
// the point lies in its area.
bool Over(Widget* w, glm::vec2 canvas) {
    return w && UiEventSystem::WidgetAt(canvas) == w;
}

}  // namespace

UiEventSystem* UiEventSystem::Ensure() {
    if (!Engine::HasCurrent()) return nullptr;
    return &Engine::Current().GetOrAddSystem<UiEventSystem>();
}

glm::vec2 UiEventSystem::ToCanvas(glm::vec2 input) const {
    // A zero scale counts as 1 to avoid dividing by zero. With offset (10, 20) and scale 2, input
    // (110, 220) maps to (50, 100).
    const glm::vec2 s{canvasScale.x != 0 ? canvasScale.x : 1.f, canvasScale.y != 0 ? canvasScale.y : 1.f};
    return (input - canvasOffset) / s;
}

UiElement* UiEventSystem::ReachableAt(glm::vec2 canvas) {
    UiElement* hit = UiElement::RaycastAt(canvas);
    if (!hit) return nullptr;
    ModalStack* modals = ModalStack::instance.get();
    // Only the topmost hit is considered: when the modal shuts it out, nothing beneath it is
    // tried.
    if (modals && !modals->Reaches(hit->gameObject())) return nullptr;
    return hit;
}

Widget* UiEventSystem::WidgetAt(glm::vec2 canvas) {
    UiElement* hit = ReachableAt(canvas);
    if (!hit) return nullptr;
    ModalStack* modals = ModalStack::instance.get();
    const GameObject* root = modals ? modals->top() : nullptr;
    // Widgets of every kind take the press, so a disabled button still keeps it from its parent.
    return Nearest(hit->gameObject(), root, [](Widget&) { return true; });
}

Widget* UiEventSystem::pressed() const {
    return pressed_.get();
}

Widget* UiEventSystem::dragging() const {
    return dragging_.get();
}

void UiEventSystem::OnSceneChanged(Engine& engine) {
    // The gesture is dropped without a cancel or end call to the widgets.
    pressed_.Reset();
    dragTarget_.Reset();
    dragging_.Reset();
    pressOnUi_ = false;
    engine.input().SetPointerCaptured(false);
}

void UiEventSystem::OnFrame(Engine& engine) {
    Input& in = engine.input();
    const glm::vec2 canvas = ToCanvas(in.pointerPosition());
    ModalStack* modals = ModalStack::instance.get();
    // Done before the top modal is read and before any hit test of this frame.
    if (modals) modals->Arrange();
    const GameObject* root = modals ? modals->top() : nullptr;

    if (in.GetPointerDown()) {
        pressed_.Reset();
        dragTarget_.Reset();
        dragging_.Reset();
        pressPoint_ = canvas;
        UiElement* hit = UiElement::RaycastAt(canvas);
        // Uses the plain hit, not the reachable one, so a press on an element that the modal shuts
        // out still counts as a press on the UI.
        pressOnUi_ = hit != nullptr;
        UiElement* reach = ReachableAt(canvas);
        if (reach) {
            GameObject* o = reach->gameObject();
            Widget* w = Nearest(o, root, [](Widget&) { return true; });
            // Chosen separately from the pressed widget, so a press on a button in a list can
            // later become a drag of the list.
            dragTarget_ = Nearest(o, root, [](Widget& x) { return x.WantsDrag() && x.IsInteractable(); });
            if (w && w->IsInteractable()) {
                pressed_ = w;
                w->OnPointerDown(canvas);
            }
            // A press anywhere on a list stops its coasting, also when a row took the press.
            if (Widget* d = dragTarget_.get(); d && d != pressed_.get()) d->OnPointerDown(canvas);
        }
    } else if (in.GetPointer()) {
        Widget* d = dragging_.get();
        // Measures the straight distance from the press point: with the threshold at 12, a move of
        // (9, 8) is about 12.04 and starts the drag.
        if (!d && dragTarget_ && glm::length(canvas - pressPoint_) >= dragThreshold) {
            // The drag takes the press: the pressed widget goes back to its resting look.
            if (Widget* p = pressed_.get(); p && p != dragTarget_.get()) p->OnPointerCancel();
            pressed_.Reset();
            d = dragTarget_.get();
            dragging_ = d;
            // Begins at the press point, and OnDrag follows in the same frame with the current
            // point, so the movement made before the threshold is not lost.
            d->OnBeginDrag(pressPoint_);
        }
        // The handle is tested again because OnBeginDrag may have destroyed the widget.
        if (d && dragging_) {
            d->OnDrag(canvas);
        } else if (Widget* p = pressed_.get()) {
            if (!p->IsInteractable()) {
                // Forgotten for good: becoming interactable again before the release brings no
                // click.
                pressed_.Reset();
                p->OnPointerCancel();
            } else {
                p->OnPointerHeld(canvas, Over(p, canvas));
            }
        }
    } else if (in.GetPointerUp()) {
        Release(canvas);
    }

    // Separate from the press branches, so the wheel also works while the pointer is down.
    if (const float notches = in.GetWheel(); notches != 0 && std::isfinite(notches)) {
        if (UiElement* reach = ReachableAt(canvas))
            if (Widget* w = Nearest(reach->gameObject(), root,
                                    [](Widget& x) { return x.WantsWheel() && x.IsInteractable(); }))
                w->OnWheel(notches);
    }

    // The release frame still counts as holding, so gameplay does not see the end of a UI press as
    // its own. Since root was read at the start of the frame, a modal closed by this click also
    // keeps the pointer captured until the next frame.
    const bool holding = in.GetPointer() || in.GetPointerUp();
    if (!holding) pressOnUi_ = false;
    in.SetPointerCaptured(root != nullptr || (pressOnUi_ && holding));
}

void UiEventSystem::Release(glm::vec2 canvas) {
    Widget* d = dragging_.get();
    Widget* p = pressed_.get();
    // Cleared before the callbacks, so pressed() and dragging() already give nullptr inside them.
    dragging_.Reset();
    dragTarget_.Reset();
    pressed_.Reset();
    if (d) d->OnEndDrag(canvas);
    // The start of a drag has emptied pressed_, so a drag ends here without a click.
    if (!p || p->IsDestroyed()) return;
    if (!p->IsInteractable()) {
        p->OnPointerCancel();
        return;
    }
    // Taken before OnPointerUp, so whatever that call moves or hides does not alter where the
    // release counted.
    const bool over = Over(p, canvas);
    p->OnPointerUp(canvas, over);
    // Asked again because OnPointerUp may have disabled or destroyed the widget.
    if (over && p->IsInteractable()) p->OnClick(canvas);
}

}  // namespace lumo
