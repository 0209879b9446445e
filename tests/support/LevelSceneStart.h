#pragma once
#include <memory>

#include "platform/Engine.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"

namespace lumo::test {

// A new engine with the level scene open on `level` (from LevelScene::recordsFolder, or the game's
// own records), built but not yet stepped: the level starts in its first frame.
inline std::unique_ptr<Engine> OpenLevelScene(int level) {
    LevelController::SetCurrentLevel(level);
    auto engine = std::make_unique<Engine>();
    engine->RegisterScene(SceneNames::LEVEL, [](Scene& s) { LevelScene::Build(s); });
    engine->LoadSceneNow(SceneNames::LEVEL);
    return engine;
}

}  // namespace lumo::test
