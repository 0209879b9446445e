#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

class UICamera;

// A layout component that fits itself to the scene's UI camera: at start-up, whenever the camera's
// screen size changes, and after a scene load brings a new UI camera (while it is enabled).
class UICameraListener : public Component {
public:
    void Start() override { Follow(); }
    void Update() override;

protected:
    virtual void Refit(const UICamera& camera) = 0;

private:
    void Follow();
    Ref<UICamera> followed_;
};

}  // namespace lumo
