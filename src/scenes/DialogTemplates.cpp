/*
 * Builds the Ok and Yes/No dialogs as prefabs and creates the scene objects that go with them.
 * Install is the entry point: it makes the controller, paints the panel and button pictures, files
 * both prefabs in the controller's table by dialog type, then adds the overlay and the toast. Both
 * prefabs start from the same panel and add only their buttons, so a change to the panel shows in
 * both.
 */
#include "scenes/DialogTemplates.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiImage.h"
#include "scenes/UiKit.h"
#include "screens/DialogController.h"
#include "screens/DialogOverlay.h"
#include "screens/OkDialog.h"
#include "screens/Toast.h"
#include "screens/YesNoDialog.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace lumo {

namespace {

constexpr glm::vec2 kPanelSize{900.f, 620.f};
constexpr float kButtonsY = 170.f;

// The panel every generic dialog shares: a box in the middle of the canvas with a title and a message.
template <class D>
D* Panel(Scene& scene, const char* name) {
    GameObject* root = UiKit::Panel(scene, nullptr, name, {0.f, 0.f}, kPanelSize)->gameObject();
    auto* dialog = root->AddComponent<D>();
    dialog->title =
        UiKit::Label(scene, root, "Title", "", {0.f, -212.f}, {780.f, 96.f}, 64, UiKit::TITLE_COLOR, true);
    dialog->message =
        UiKit::Label(scene, root, "Message", "", {0.f, -40.f}, {780.f, 220.f}, 44, UiKit::TEXT_COLOR, false);
    return dialog;
}

// The dialogs are built when they open: their pictures are painted with the scene instead.
void PreparePictures() {
    // These arguments repeat the panel size, button size and styles used by the prefabs below, so
    // a new size or style there has to be added here too. Two styles in two pressed states make
    // four faces.
    UiArt::Panel(glm::ivec2(kPanelSize));
    for (UiKit::Style style : {UiKit::Style::Primary, UiKit::Style::Danger})
        for (bool pressed : {false, true}) UiArt::ButtonFace(style, glm::ivec2(UiKit::BUTTON_SIZE), pressed);
}

}  // namespace

PrefabPtr DialogTemplates::Ok() {
    return Prefab::Make("OkDialog", [](Scene& scene) {
        auto* d = Panel<OkDialog>(scene, "OkDialog");
        d->okButton = UiKit::TextButton(scene, d->gameObject(), "Ok", "button.ok", {0.f, kButtonsY},
                                        UiKit::BUTTON_SIZE, UiKit::Style::Primary);
        return d->gameObject();
    });
}

PrefabPtr DialogTemplates::YesNo() {
    return Prefab::Make("YesNoDialog", [](Scene& scene) {
        auto* d = Panel<YesNoDialog>(scene, "YesNoDialog");
        // The button centres are 380 apart (-190 to 190), so a BUTTON_SIZE wider than that would
        // make them overlap.
        d->yesButton = UiKit::TextButton(scene, d->gameObject(), "Yes", "button.yes", {-190.f, kButtonsY},
                                         UiKit::BUTTON_SIZE, UiKit::Style::Primary);
        d->noButton = UiKit::TextButton(scene, d->gameObject(), "No", "button.no", {190.f, kButtonsY},
                                        UiKit::BUTTON_SIZE, UiKit::Style::Danger);
        return d->gameObject();
    });
}

Toast* DialogTemplates::BuildToast(Scene& scene) {
    GameObject* root = scene.Create("Toast");
    GameObject* bg = scene.Create("Background", root);
    auto* image = bg->AddComponent<UiImage>();
    // The anchor is the middle of the canvas's bottom edge and y grows downwards, so -360 puts the
    // banner's centre 360 units above that edge.
    image->anchor = {0.5f, 1.f};
    image->pivot = {0.5f, 0.5f};
    image->position = {0.f, -360.f};
    image->size = {600.f, 90.f};
    image->color = {0.f, 0.f, 0.f, 0.8f};
    image->raycastTarget = false;
    // Over the dialogs, so a message about a dialog's action shows above it.
    image->sortOrder = 5000;
    Text* text =
        UiKit::Label(scene, bg, "Message", "", {0.f, 0.f}, {1000.f, 80.f}, 40, Color::White(), false);
    text->wrap = false;
    text->shrinkToFit = false;
    auto* toast = root->AddComponent<Toast>();
    toast->backgroundTransform = image;
    toast->messageTransform = text;
    // Only the background and the message under it are switched off. The root stays active, so the
    // Toast on it does not sit on an inactive object.
    bg->SetActive(false);
    return toast;
}

DialogController* DialogTemplates::Install(Scene& scene) {
    GameObject* o = scene.Create("DialogController");
    auto* controller = o->AddComponent<DialogController>();
    PreparePictures();
    // The enum's numeric value is the index, so the table needs a slot for each type stored here.
    controller->baseDialogs[size_t(DialogType::Ok)] = Ok();
    controller->baseDialogs[size_t(DialogType::YesNo)] = YesNo();
    o->AddComponent<DialogOverlay>();
    BuildToast(scene);
    return controller;
}

}  // namespace lumo
