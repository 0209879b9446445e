#pragma once
#include "platform/Prefab.h"

namespace lumo {

class DialogController;
class Scene;
class Toast;

// The look of the generic dialogs and of the toast banner, and the scene set-up that carries them:
// the dialog controller with its templates, the dimming overlay and the toast.
class DialogTemplates {
public:
    static PrefabPtr Ok();
    static PrefabPtr YesNo();
    // The toast banner near the bottom of the canvas, hidden until a message comes.
    static Toast* BuildToast(Scene& scene);
    // A dialog controller with the generic templates, its overlay and a toast, in `scene`.
    static DialogController* Install(Scene& scene);
};

}  // namespace lumo
