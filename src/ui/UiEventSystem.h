#pragma once
#include <glm/glm.hpp>

#include "platform/FrameSystem.h"
#include "platform/Ref.h"

namespace lumo {

class GameObject;
class UiElement;
class Widget;

// Delivers the primary pointer and the wheel to widgets (Pointer phase: after the frame's input is
// latched, before Update), and tells gameplay when the UI holds the pointer (Input's
// pointerCaptured): while a modal is open, and from a press that lands on any UI target until its
// release. While a modal is open only the top modal's widgets hear the pointer.
// Widgets are held by handle: one destroyed between press and release gets nothing more, and
// nothing else gets its click.
class UiEventSystem : public FrameSystem {
public:
    Phase phase() const override { return Phase::Pointer; }
    void OnFrame(Engine& engine) override;
    void OnSceneChanged(Engine& engine) override;

    // The system of the current engine, made on first use; nullptr without an engine.
    static UiEventSystem* Ensure();

    // The one mapping from input positions to the canvas. Input arrives in canvas pixels today (the
    // window letterboxes itself); screen fitting changes these when the canvas stops being the
    // window's logical size.
    glm::vec2 canvasScale{1.f};
    glm::vec2 canvasOffset{0.f};
    glm::vec2 ToCanvas(glm::vec2 input) const;

    // How far (canvas pixels) a press must move before a drag starts.
    float dragThreshold = 12.f;

    // The topmost UI target at a canvas point that the modal rule lets the pointer reach, or nullptr.
    static UiElement* ReachableAt(glm::vec2 canvas);
    // The widget a press at a canvas point goes to, or nullptr.
    static Widget* WidgetAt(glm::vec2 canvas);

    Widget* pressed() const;
    Widget* dragging() const;

private:
    void Release(glm::vec2 canvas);

    Ref<Widget> pressed_;
    Ref<Widget> dragTarget_;  // the widget a drag from this press would go to
    Ref<Widget> dragging_;
    glm::vec2 pressPoint_{0.f};
    bool pressOnUi_ = false;
};

}  // namespace lumo
