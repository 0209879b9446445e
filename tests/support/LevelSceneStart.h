#pragma once
#include <memory>

#include "level/MainController.h"
#include "platform/Engine.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"

namespace lumo::test {

// A new engine with the level scene open on `level` (from LevelScene::recordsFolder, or the game's
// own records), built but not yet stepped: the level starts in its first frame. The ultimate's
// charge is kept from level to level for the whole process: it starts empty, as in a fresh run.
inline std::unique_ptr<Engine> OpenLevelScene(int level) {
    MainController::a = 0;
    LevelController::SetCurrentLevel(level);
    auto engine = std::make_unique<Engine>();
    engine->RegisterScene(SceneNames::LEVEL, [](Scene& s) { LevelScene::Build(s); });
    engine->LoadSceneNow(SceneNames::LEVEL);
    return engine;
}

}  // namespace lumo::test
