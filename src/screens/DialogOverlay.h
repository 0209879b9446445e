#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

class GameObject;

// The dimming under the open dialogs: a full-canvas image, on while any dialog is open and off
// when the last one closes. It starts off in a freshly loaded scene.
class DialogOverlay : public Component {
public:
    static constexpr Color DIM{0.f, 0.f, 0.f, 0.6f};

    // The dimming image, on its own object (made in Awake).
    Ref<GameObject> overlay;

    void Awake() override;
    void Start() override;

    bool IsOn() const;

private:
    void SetOn(bool on);
};

}  // namespace lumo
