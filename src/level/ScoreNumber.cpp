/*
 * Keeps a running score, writes it to a label and advances a progress bar by the same amount.
 * Awake settles the label, shows the starting number and subscribes to the level's scored points,
 * which then arrive through AddScore.
 */
#include "level/ScoreNumber.h"

#include <string>

#include "level/LevelContext.h"
#include "level/MainController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/UiElement.h"
#include "ui/CProgress.h"

namespace lumo {

SceneSingleton<ScoreNumber> ScoreNumber::instance;

namespace {
constexpr float kTopMargin = 8.f;
constexpr glm::vec2 kSize{520.f, 92.f};
constexpr float kFontSize = 64.f;
constexpr int kSortOrder = 50;
}  // namespace

void ScoreNumber::Awake() {
    instance.Set(this);
    if (!label) {
        TextLabel* own = gameObject()->GetComponent<TextLabel>();
        if (!own) own = gameObject()->AddComponent<TextLabel>();
        label = own;
    }
    Show();
    if (LevelContext* context = LevelContext::Current())
        pointsScored_ = context->events.pointsScored.Subscribe([this](const ChainEvents::PointsScored& e) {
            if (instance.get() == this) AddScore(e.points);
        });
}

void ScoreNumber::OnDestroy() {
    instance.Clear(this);
}

void ScoreNumber::AddScore(int value) {
    _number += value;
    Show();
    CProgress* bar = progress.get();
    if (!bar && !progress.IsNone()) return;  // its own bar is gone: nothing stands in for it
    // Looked up on each call, so a controller or bar that appears after Awake is still found.
    if (!bar)
        if (MainController* mc = MainController::instance.get()) bar = mc->progress.get();
    // Moves on from the bar's own value, not to the total: a bar at 200 given 50 is set to 250,
    // whatever _number holds.
    if (bar) bar->SetCurrent(bar->Current() + float(value));
}

void ScoreNumber::Show() {
    if (TextLabel* t = label.get()) t->text = std::to_string(_number);
}

ScoreNumber* ScoreNumber::Create(Scene& scene, GameObject* parent) {
    GameObject* o = scene.Create("ScoreNumber", parent);
    auto* box = o->AddComponent<UiElement>();
    box->anchor = {0.5f, 0.f};
    box->pivot = {0.5f, 0.f};
    box->position = {0.f, kTopMargin};
    box->size = kSize;
    box->raycastTarget = false;
    box->sortOrder = kSortOrder;
    auto* text = o->AddComponent<TextLabel>("0", kFontSize);
    text->bold = true;
    // Added last, so Awake finds the styled label above instead of adding a plain one.
    return o->AddComponent<ScoreNumber>();
}

}  // namespace lumo
