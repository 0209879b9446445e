#include "level/MainController.h"

namespace lumo {

Ref<MainController> MainController::instance;

void MainController::Awake() { instance = this; }

void MainController::IncreaseFallingHole() { numBallFallHoles += 1; }

}  // namespace lumo
