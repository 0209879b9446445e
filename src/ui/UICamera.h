#pragma once
#include "platform/SceneSingleton.h"
#include "ui/CCamera.h"

namespace lumo {

class Scene;

// The scene's camera fitter that layout components and the field's item spawns read: a CCamera that
// registers itself as `instance`.
class UICamera : public CCamera {
public:
    static SceneSingleton<UICamera> instance;

    static constexpr const char* NAME = "UICamera";
    // The scene's UI camera, made on its own object the first time.
    static UICamera* Ensure(Scene& scene);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lumo
