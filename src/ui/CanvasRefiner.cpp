#include "ui/CanvasRefiner.h"

#include "platform/GameObject.h"
#include "ui/UICamera.h"

namespace lumo {

void CanvasRefiner::Start() {
    if (!tr) tr = Ref<UiElement>(gameObject()->GetComponent<UiElement>());
    UICameraListener::Start();
}

void CanvasRefiner::Refit(const UICamera& camera) {
    UiElement* element = tr.get();
    if (!element) return;
    element->size = isFullScreen ? glm::vec2(camera.virtualWidth, camera.virtualHeight)
                                 : glm::vec2(200 * camera.width, 200 * camera.height);
}

}  // namespace lumo
