/*
 * Resizes one UI element from the camera's extents each time Refit runs, after Start has found the
 * element and noted its starting size.
 */
#include "ui/CanvasRefiner.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "ui/UICamera.h"

namespace lumo {

void CanvasRefiner::Start() {
    if (!tr) tr = Ref<UiElement>(gameObject()->GetComponent<UiElement>());
    if (UiElement* element = tr.get()) startSize_ = element->size;
    UICameraListener::Start();
}

void CanvasRefiner::Refit(const UICamera& camera) {
    UiElement* element = tr.get();
    if (!element) return;
    if (isFullScreen && keepProportions) {
        if (!(startSize_.x > 0) || !(startSize_.y > 0)) return;
        // Growth is measured from the starting size, so repeated fits do not compound, and it is
        // never below 1: 1080 x 1920 on a 2160 x 1920 screen grows by 2 to 2160 x 3840.
        const float grow =
            std::max({1.f, camera.virtualWidth / startSize_.x, camera.virtualHeight / startSize_.y});
        element->size = startSize_ * grow;
        return;
    }
    element->size = isFullScreen ? glm::vec2(camera.virtualWidth, camera.virtualHeight)
                                 : glm::vec2(200 * camera.width, 200 * camera.height);
}

}  // namespace lumo
