#include "scenes/DialogTemplates.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiImage.h"
#include "screens/DialogController.h"
#include "screens/DialogOverlay.h"
#include "screens/OkDialog.h"
#include "screens/Toast.h"
#include "screens/YesNoDialog.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace lumo {

namespace {

constexpr Color kPanel{0.06f, 0.08f, 0.16f, 0.96f};
constexpr Color kTitle{1.f, 0.86f, 0.35f, 1.f};

Text* Label(Scene& scene, GameObject* parent, const char* name, glm::vec2 at, glm::vec2 size, float fontSize,
            Color color, bool bold) {
    GameObject* o = scene.Create(name, parent);
    auto* e = o->AddComponent<UiElement>();
    e->position = at;
    e->size = size;
    e->raycastTarget = false;
    auto* text = o->AddComponent<Text>("", fontSize, color);
    text->bold = bold;
    text->shrinkToFit = true;
    return text;
}

Button* MakeButton(Scene& scene, GameObject* parent, const char* name, const char* label, glm::vec2 at,
                   Color color) {
    GameObject* o = scene.Create(name, parent);
    auto* image = o->AddComponent<UiImage>();
    image->position = at;
    image->size = {300.f, 120.f};
    image->color = color;
    Text* text = Label(scene, o, "Label", {0.f, 0.f}, {280.f, 100.f}, 48, Color::White(), true);
    text->text = label;
    text->wrap = false;
    return o->AddComponent<Button>();
}

// The panel every generic dialog shares: a box in the middle of the canvas with a title and a message.
template <class D>
D* Panel(Scene& scene, const char* name) {
    GameObject* root = scene.Create(name);
    auto* box = root->AddComponent<UiImage>();
    box->size = {900.f, 620.f};
    box->color = kPanel;
    auto* dialog = root->AddComponent<D>();
    dialog->title = Label(scene, root, "Title", {0.f, -220.f}, {820.f, 100.f}, 64, kTitle, true);
    dialog->message = Label(scene, root, "Message", {0.f, -40.f}, {820.f, 220.f}, 40, Color::White(), false);
    return dialog;
}

}  // namespace

PrefabPtr DialogTemplates::Ok() {
    return Prefab::Make("OkDialog", [](Scene& scene) {
        auto* d = Panel<OkDialog>(scene, "OkDialog");
        d->okButton = MakeButton(scene, d->gameObject(), "Ok", "OK", {0.f, 190.f}, {0.2f, 0.6f, 0.3f, 1.f});
        return d->gameObject();
    });
}

PrefabPtr DialogTemplates::YesNo() {
    return Prefab::Make("YesNoDialog", [](Scene& scene) {
        auto* d = Panel<YesNoDialog>(scene, "YesNoDialog");
        d->yesButton =
            MakeButton(scene, d->gameObject(), "Yes", "Yes", {-190.f, 190.f}, {0.2f, 0.6f, 0.3f, 1.f});
        d->noButton =
            MakeButton(scene, d->gameObject(), "No", "No", {190.f, 190.f}, {0.65f, 0.25f, 0.2f, 1.f});
        return d->gameObject();
    });
}

Toast* DialogTemplates::BuildToast(Scene& scene) {
    GameObject* root = scene.Create("Toast");
    GameObject* bg = scene.Create("Background", root);
    auto* image = bg->AddComponent<UiImage>();
    image->anchor = {0.5f, 1.f};
    image->pivot = {0.5f, 0.5f};
    image->position = {0.f, -360.f};
    image->size = {600.f, 90.f};
    image->color = {0.f, 0.f, 0.f, 0.8f};
    image->raycastTarget = false;
    // Over the dialogs, so a message about a dialog's action shows above it.
    image->sortOrder = 5000;
    Text* text = Label(scene, bg, "Message", {0.f, 0.f}, {1000.f, 80.f}, 40, Color::White(), false);
    text->wrap = false;
    text->shrinkToFit = false;
    auto* toast = root->AddComponent<Toast>();
    toast->backgroundTransform = image;
    toast->messageTransform = text;
    bg->SetActive(false);
    return toast;
}

DialogController* DialogTemplates::Install(Scene& scene) {
    GameObject* o = scene.Create("DialogController");
    auto* controller = o->AddComponent<DialogController>();
    controller->baseDialogs[size_t(DialogType::Ok)] = Ok();
    controller->baseDialogs[size_t(DialogType::YesNo)] = YesNo();
    o->AddComponent<DialogOverlay>();
    BuildToast(scene);
    return controller;
}

}  // namespace lumo
