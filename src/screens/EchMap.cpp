/*
 * Shrinks the decoration and keeps its canvas off until a zero-delay timer turns it on.
 */
#include "screens/EchMap.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UiElement.h"
#include "util/Timer.h"

namespace lumo {

void EchMap::Start() {
    glm::vec3& s = transform().localScale;
    s.x = s.y = SCALE;
    if (UiElement* c = canvas.get()) c->enabled = false;
    Ref<UiElement> target = canvas;
    Timer::Schedule(this, 0.f, [target] {
        // Looked up again, as the canvas may be gone.
        if (UiElement* c = target.get()) c->enabled = true;
    });
}

}  // namespace lumo
