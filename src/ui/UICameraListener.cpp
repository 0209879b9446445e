/*
 * Compares the current UI camera with the followed one on each update and, when they differ,
 * subscribes to the new one and fits to it at once.
 */
#include "ui/UICameraListener.h"

#include "ui/UICamera.h"

namespace lumo {

void UICameraListener::Update() {
    if (!followed_.Is(UICamera::instance.get())) Follow();
}

void UICameraListener::Follow() {
    UICamera* camera = UICamera::instance.get();
    // Set before subscribing, because the callback fits to followed_.
    followed_ = Ref<UICamera>(camera);
    if (!camera) return;
    Ref<UICameraListener> self(this);
    camera->AddScreenSizeListener(this, [self] {
        if (self && self->isActiveAndEnabled())
            if (UICamera* c = self->followed_.get()) self->Refit(*c);
    });
    Refit(*camera);
}

}  // namespace lumo
