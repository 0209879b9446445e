#include "screens/LevelEndNotice.h"

#include <cstdio>

#include "level/MainController.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UiImage.h"
#include "screens/LocalizedText.h"
#include "services/Localization.h"
#include "ui/Button.h"
#include "ui/ModalStack.h"
#include "ui/Text.h"
#include "ui/UiMotion.h"

namespace lumo {

std::string LevelEndNotice::message() const {
    return messageKey_.empty() ? std::string() : Localization::Text(messageKey_);
}

void LevelEndNotice::Update() {
    MainController* mc = MainController::instance.get();
    if (!mc) return;
    if (panel_) return;
    if (declineContinueOffer && mc->continueOffers > offersSeen_ &&
        mc->status == MainController::Status::Playing) {
        offersSeen_ = mc->continueOffers;
        mc->DeclineContinueOffer();
    }
    if (mc->status == MainController::Status::Completed) Show(mc->isWin);
}

void LevelEndNotice::Show(bool won) {
    MainController* mc = MainController::instance.get();
    messageKey_ = won ? "level_end.won" : "level_end.lost";
    // The log stays in English whatever the player reads.
    const char* detail = won ? "Every track is cleared." : "Too many balls fell into the hole.";
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", Time::time());
    Log::Info("Level " + std::to_string(mc ? mc->level : 0) + (won ? " won" : " lost") + " at " + at +
              " s: " + detail);

    Scene& scene = *gameObject()->scene();
    // A tap anywhere on the canvas goes on, so the whole canvas is the button and the panel sits in it.
    GameObject* root = scene.Create("LevelEndTap");
    auto* area = root->AddComponent<UiImage>();
    area->anchor = area->pivot = {0.f, 0.f};
    area->size = {UiElement::kCanvasWidth, UiElement::kCanvasHeight};
    area->color = Color::Clear();
    auto* tap = root->AddComponent<Button>();
    tap->interactable = false;
    Ref<LevelEndNotice> self(this);
    tap->AddListener([self] {
        if (self) self->GoOn();
    });
    Ref<Button> tapRef(tap);
    InvokeUnscaled("AllowTap", REPLAY_DELAY, [tapRef] {
        if (tapRef) tapRef->interactable = true;
    });

    GameObject* panel = scene.Create("LevelEndPanel", root);
    panel_ = panel;
    auto* box = panel->AddComponent<UiImage>();
    box->size = {900.f, 420.f};
    box->color = {0.03f, 0.04f, 0.09f, 0.86f};
    box->raycastTarget = false;
    auto line = [&](const char* name, const std::string& key, float size, Color color, float y, bool bold) {
        GameObject* o = scene.Create(name, panel);
        auto* e = o->AddComponent<UiElement>();
        e->size = {860.f, size * 1.6f};
        e->position = {0.f, y};
        e->raycastTarget = false;
        auto* label = o->AddComponent<Text>("", size, color);
        label->bold = bold;
        label->wrap = false;
        label->shrinkToFit = true;
        label->minFontSize = size * 0.6f;  // a longer translation shrinks, but stays readable
        o->AddComponent<LocalizedText>(key);
    };
    line("Title", messageKey_, 72, won ? Color{1.f, 0.86f, 0.35f, 1} : Color{1.f, 0.45f, 0.40f, 1}, -90.f,
         true);
    line("Detail", won ? "level_end.won_detail" : "level_end.lost_detail", 36, Color::White(), 20.f, false);
    // After a win the tap goes on to the next level, when there is one.
    nextLevel_ = won && mc ? mc->NextLevel() : 0;
    line("Replay", nextLevel_ > 0 ? "level_end.tap_next" : "level_end.tap_replay", 32,
         Color{0.7f, 0.85f, 1.f, 1}, 120.f, false);

    ModalStack::Ensure(scene)->Push(root);
    UiMotion::PopIn(panel);
}

void LevelEndNotice::GoOn() {
    MainController* mc = MainController::instance.get();
    // The controller decides: the next level after a win with one to go to, this one again otherwise.
    if (mc) mc->GoOn();
}

}  // namespace lumo
