/*
 * Builds two tip bubbles and the controller object that accompanies them. Each tip is a root
 * carrying a Guide, with a "Content" child that holds the picture and text. Build shows or hides a
 * tip by switching that child, so the root and its Guide stay active. The swap tip's start depends
 * on the level number and on whether it was already done, while the boss tip starts hidden.
 */
#include "scenes/GuideTips.h"

#include "art/TipArt.h"
#include "level/Guide.h"
#include "level/GuideController.h"
#include "level/MainController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiImage.h"
#include "progress/LevelController.h"
#include "scenes/UiKit.h"
#include "ui/Callout.h"
#include "ui/Text.h"

namespace lumo {

namespace {

constexpr glm::vec2 kPadding{22.f, 14.f};

// The tip's text, filling the box less its padding, in dark ink that shrinks to fit.
Text* Message(Scene& scene, GameObject* box, glm::vec2 boxSize, const std::string& key) {
    // Padding comes off both sides, hence the factor of two: the text area is 44 narrower and 28
    // lower than the box.
    Text* text =
        UiKit::Label(scene, box, "Message", key, {0.f, 0.f}, boxSize - 2.f * kPadding, 34, TipArt::INK, true);
    text->minFontSize = 20;
    return text;
}

}  // namespace

Guide* GuideTips::SwapTip(Scene& scene, GameObject* cannon) {
    GameObject* root = scene.Create("SwapTip");
    auto* guide = root->AddComponent<Guide>();
    guide->type = Guide::Type::SwitchBalls;

    GameObject* panel = scene.Create("Content", root);
    auto* box = panel->AddComponent<UiElement>();
    box->size = SWAP_BOX;
    box->sortOrder = SORT_ORDER;
    box->raycastTarget = false;
    GameObject* bubble = scene.Create("Bubble", panel);
    auto* picture = bubble->AddComponent<UiImage>();
    picture->raycastTarget = false;
    auto* callout = panel->AddComponent<Callout>();
    callout->target = cannon;
    callout->picture = picture;
    callout->gap = CANNON_GAP;
    callout->arrowLength = TipArt::ARROW_LENGTH;
    callout->arrowLeft = TipArt::Bubble(SWAP_BOX, TipArt::Arrow::Left);
    callout->arrowRight = TipArt::Bubble(SWAP_BOX, TipArt::Arrow::Right);
    // Called only once the target, picture, gap and arrow fields are filled in; keep any new
    // callout setting above this line.
    callout->Place();
    guide->messageText = Message(scene, panel, SWAP_BOX, "guide.swap_balls");
    guide->content = panel;
    return guide;
}

Guide* GuideTips::BossTip(Scene& scene) {
    GameObject* root = scene.Create("BossTip");
    auto* guide = root->AddComponent<Guide>();
    guide->type = Guide::Type::BeatBoss2;
    guide->autoHideAfterTime = BOSS_TIP_SECONDS;

    GameObject* panel = scene.Create("Content", root);
    auto* box = panel->AddComponent<UiImage>();
    box->anchor = {0.5f, 0.f};
    box->position = {0.f, BOSS_TIP_Y};
    box->size = BOSS_BOX;
    box->sortOrder = SORT_ORDER;
    box->raycastTarget = false;
    box->sprite = TipArt::Bubble(BOSS_BOX, TipArt::Arrow::None);
    guide->messageText = Message(scene, panel, BOSS_BOX, MainController::BEAT_BOSS2_TIP);
    guide->content = panel;
    return guide;
}

void GuideTips::Build(Scene& scene, GameObject* cannon) {
    scene.Create("GuideController")->AddComponent<GuideController>();
    // Built showing, so their labels take their text now, then hidden as the level starts them.
    Guide* swap = SwapTip(scene, cannon);
    // The level test is "at least", not "equal", so the tip keeps returning on later levels until
    // it is marked done.
    const bool swapShows = LevelController::GetCurrentLevel() >= SWAP_TIP_FIRST_LEVEL &&
                           !Guide::IsDone(Guide::Type::SwitchBalls);
    swap->content->SetActive(swapShows);
    BossTip(scene)->content->SetActive(false);
}

void GuideTips::HideAll(Scene& scene) {
    // Searches by type, so it also hides guides in this scene that were not built here.
    for (Guide* g : scene.FindObjectsOfType<Guide>()) g->Hide();
}

}  // namespace lumo
