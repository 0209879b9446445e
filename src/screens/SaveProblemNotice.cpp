#include "screens/SaveProblemNotice.h"

#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/UiElement.h"
#include "platform/UiImage.h"
#include "progress/ProgressSaver.h"

namespace lumo {

void SaveProblemNotice::Update() {
    if (banner_ || !ProgressSaver::TakeNotice()) return;
    Scene& scene = *gameObject()->scene();
    GameObject* banner = scene.Create("SaveProblem");
    banner_ = banner;
    shown_ += 1;
    auto* box = banner->AddComponent<UiImage>();
    box->size = {980.f, 96.f};
    box->position = {0.f, 760.f};
    box->color = {0.35f, 0.06f, 0.05f, 0.9f};
    box->raycastTarget = false;
    box->sortOrder = 95;
    GameObject* line = scene.Create("Text", banner);
    auto* e = line->AddComponent<UiElement>();
    e->size = {940.f, 80.f};
    e->raycastTarget = false;
    auto* label = line->AddComponent<TextLabel>(TEXT, 30, Color::White());
    label->wrapWidth = 940;
    scene.Destroy(banner, SECONDS);
}

}  // namespace lumo
