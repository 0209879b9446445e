/*
 * Polls for a save problem each frame and builds a timed banner from scene objects when there is
 * one to report.
 */
#include "screens/SaveProblemNotice.h"

#include "platform/Scene.h"
#include "platform/UiElement.h"
#include "platform/UiImage.h"
#include "progress/ProgressSaver.h"
#include "screens/LocalizedText.h"
#include "ui/Text.h"

namespace lumo {

void SaveProblemNotice::Update() {
    // banner_ is tested first, so no notice is taken while a banner is up. Nothing here resets it:
    // the test relies on the Ref reading empty once the banner is destroyed.
    if (banner_ || !ProgressSaver::TakeNotice()) return;
    Scene& scene = *gameObject()->scene();
    GameObject* banner = scene.Create("SaveProblem");
    banner_ = banner;
    shown_ += 1;
    auto* box = banner->AddComponent<UiImage>();
    box->size = {980.f, 96.f};
    box->position = {0.f, 760.f};
    box->color = {0.35f, 0.06f, 0.05f, 0.9f};
    // Touches pass through the banner to the level; the text below is set likewise.
    box->raycastTarget = false;
    box->sortOrder = 95;
    GameObject* line = scene.Create("Text", banner);
    auto* e = line->AddComponent<UiElement>();
    e->size = {940.f, 80.f};
    e->raycastTarget = false;
    auto* label = line->AddComponent<Text>("", 30, Color::White());
    label->shrinkToFit = true;
    label->minFontSize = 20;
    line->AddComponent<LocalizedText>(TEXT_KEY);
    scene.Destroy(banner, SECONDS);
}

}  // namespace lumo
