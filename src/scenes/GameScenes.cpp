#include "scenes/GameScenes.h"

#include "platform/Engine.h"
#include "platform/LaunchOptions.h"
#include "scenes/DemoScene.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "scenes/ServiceObject.h"

namespace lumo {

void GameScenes::Register(Engine& engine, const LaunchOptions& options) {
    engine.RegisterScene(SceneNames::FIRST, [](Scene& scene) {
        ServiceObject::Ensure(scene);
        DemoScene::Build(scene);
    });
    engine.RegisterScene(SceneNames::LEVEL, [](Scene& scene) {
        ServiceObject::Ensure(scene);
        LevelScene::Build(scene);
    });
}

}  // namespace lumo
