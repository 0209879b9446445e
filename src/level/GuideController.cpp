/*
 * Gives the scene's Guide tips one shared entry point, registered in Awake and cleared in
 * OnDestroy. Show, Done and both IsShowing calls work on a list that UpdateList rebuilds just
 * before use. LateUpdate watches the level context and hides the listed tips when the level ends.
 */
#include "level/GuideController.h"

#include "level/LevelContext.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lumo {

SceneSingleton<GuideController> GuideController::instance;

void GuideController::Awake() {
    instance.Set(this);
}

void GuideController::OnDestroy() {
    instance.Clear(this);
}

void GuideController::LateUpdate() {
    const LevelContext* level = LevelContext::Current();
    // The flag makes this a one-time step, so the scene is not searched again in the frames after
    // the level's end.
    if (levelOverSeen_ || !level || !level->levelOver) return;
    levelOverSeen_ = true;
    UpdateList();
    for (Guide* g : guides) g->Hide();
}

void GuideController::UpdateList() {
    guides.clear();
    for (Guide* g : gameObject()->scene()->FindObjectsOfType<Guide>())
        if (g->isActiveAndEnabled()) guides.push_back(g);
}

Guide* GuideController::GetGuide(Guide::Type type) {
    UpdateList();
    for (Guide* g : guides)
        if (g->type == type) return g;
    return nullptr;
}

void GuideController::Show(Guide::Type type) {
    if (Guide* g = GetGuide(type)) g->Show();
}

bool GuideController::IsShowing() {
    UpdateList();
    for (const Guide* g : guides)
        if (g->IsShowing()) return true;
    return false;
}

bool GuideController::IsShowing(Guide::Type type) {
    const Guide* g = GetGuide(type);
    return g && g->IsShowing();
}

void GuideController::Done(Guide::Type type) {
    UpdateList();
    for (Guide* g : guides)
        if (g->type == type) g->Done();
}

}  // namespace lumo
