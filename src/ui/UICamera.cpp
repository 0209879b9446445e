/*
 * Registers the camera as the shared instance in Awake and withdraws it in OnDestroy.
 */
#include "ui/UICamera.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lumo {

SceneSingleton<UICamera> UICamera::instance;

UICamera* UICamera::Ensure(Scene& scene) {
    // An instance that belongs to another scene does not count, so the given scene gets a camera
    // of its own.
    if (UICamera* existing = instance.get(); existing && existing->gameObject()->scene() == &scene)
        return existing;
    return scene.Create(NAME)->AddComponent<UICamera>();
}

void UICamera::Awake() {
    instance.Set(this);
    CCamera::Awake();
}

void UICamera::OnDestroy() {
    instance.Clear(this);
}

}  // namespace lumo
