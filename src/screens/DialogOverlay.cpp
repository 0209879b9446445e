#include "screens/DialogOverlay.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiImage.h"
#include "screens/DialogController.h"
#include "ui/ModalStack.h"

namespace lumo {

void DialogOverlay::Awake() {
    GameObject* o = gameObject()->scene()->Create("DialogOverlay", gameObject());
    auto* image = o->AddComponent<UiImage>();
    image->fillParent = true;  // the whole canvas, whatever the window's shape
    image->color = DIM;
    // Under every dialog; the modal stack's own blocker takes the pointer.
    image->sortOrder = ModalStack::BASE_SORT_ORDER - 1;
    image->raycastTarget = false;
    overlay = o;
    SetOn(false);
}

void DialogOverlay::Start() {
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs) return;
    // Handlers owned by this component go with it.
    Ref<DialogOverlay> self(this);
    dialogs->onDialogsOpened.Add(
        [self] {
            if (self) self->SetOn(true);
        },
        this);
    dialogs->onDialogsClosed.Add(
        [self] {
            if (self) self->SetOn(false);
        },
        this);
    SetOn(dialogs->IsDialogShowing());
}

bool DialogOverlay::IsOn() const {
    GameObject* o = overlay.get();
    return o && o->activeSelf();
}

void DialogOverlay::SetOn(bool on) {
    if (GameObject* o = overlay.get()) o->SetActive(on);
}

}  // namespace lumo
