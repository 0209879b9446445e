/*
 * Adjusts the object's transform or layout position once at start-up: a tall position replaces the
 * old one, while scale changes add to the scale already there.
 */
#include "ui/TallScreenAdjuster.h"

#include "platform/GameObject.h"
#include "platform/UiElement.h"
#include "ui/TallScreen.h"

namespace lumo {

void TallScreenAdjuster::Start() {
    Transform& t = transform();
    if (TallScreen::Now()) {
        if (tallPosition) {
            if (auto* element = gameObject()->GetComponent<UiElement>())
                element->position = *tallPosition;
            else
                t.localPosition = glm::vec3(*tallPosition, t.localPosition.z);
        }
        t.localScale += glm::vec3(tallScaleChange, 0.f);
    }
    // A tall screen gets both changes: scale 1 with 0.2 and then 0.1 ends at 1.3.
    t.localScale += glm::vec3(scaleChange, 0.f);
}

}  // namespace lumo
