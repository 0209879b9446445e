/*
 * Builds the cannon, its boundary and the score counter, whose progress bar is shared with the
 * level controller.
 */
#include "scenes/LevelPlay.h"

#include "level/MainController.h"
#include "level/ScoreNumber.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/CannonRig.h"
#include "scenes/ScoreBar.h"
#include "ui/CProgress.h"

namespace lumo {

void LevelPlay::Build(Scene& scene) {
    CannonRig::Build(scene);
    CannonRig::BuildBound(scene);
    ScoreNumber* score = ScoreNumber::Create(scene);
    CProgress* bar = ScoreBar::Create(scene);
    score->progress = bar;
    // LevelScene::Build adds the controller before calling here; without one, only the counter
    // gets the bar.
    if (MainController* mc = MainController::instance.get()) mc->progress = bar;
}

}  // namespace lumo
