#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "ui/Widget.h"

namespace lumo {

class UiElement;

// A viewport (this object's UiElement) over a larger content element, moved by dragging and by the
// wheel. The content hangs from the viewport's top-left corner; the scroll offset is how far it has
// moved up and left, from 0 to the content's size less the viewport's. Released from a drag it coasts
// on and slows down (on unscaled time, so it works in a paused game's dialogs). Items (the content's
// direct children) wholly outside the viewport, by more than cullMargin, are switched off so a long
// list costs what its visible part costs. There is no clipping: what overhangs the edge is drawn.
class ScrollView : public Widget {
public:
    Ref<UiElement> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Share of the coasting speed left after one second.
    float decelerationRate = 0.135f;
    // Canvas pixels per wheel notch.
    float wheelStep = 120.f;
    bool cullItems = true;
    float cullMargin = 100.f;

    void Start() override;
    void LateUpdate() override;

    bool WantsDrag() const override { return true; }
    bool WantsWheel() const override { return true; }
    void OnPointerDown(glm::vec2) override { velocity_ = glm::vec2(0.f); }
    void OnBeginDrag(glm::vec2 canvas) override;
    void OnDrag(glm::vec2 canvas) override;
    void OnEndDrag(glm::vec2 canvas) override;
    void OnWheel(float notches) override;

    glm::vec2 scrollOffset() const;
    // Clamped to the scroll range; stops any coasting.
    void SetScrollOffset(glm::vec2 offset);
    glm::vec2 maxOffset() const;
    // Scrolls so the item's centre is at the viewport's centre, as far as the range allows.
    void CenterOn(const UiElement& item);
    glm::vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

private:
    glm::vec2 Clamp(glm::vec2 offset) const;
    void Place(glm::vec2 offset);
    // Canvas pixels per layout pixel of the viewport (it may be scaled, as a dialog popping in).
    glm::vec2 CanvasScale() const;
    void Cull();

    bool dragging_ = false;
    glm::vec2 dragStartPointer_{0.f}, dragStartOffset_{0.f}, lastOffset_{0.f};
    glm::vec2 velocity_{0.f};
    std::vector<Ref<GameObject>> culled_;
};

}  // namespace lumo
