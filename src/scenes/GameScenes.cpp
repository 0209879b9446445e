#include "scenes/GameScenes.h"

#include "platform/Engine.h"
#include "platform/LaunchOptions.h"
#include "scenes/DemoScene.h"
#include "scenes/LevelScene.h"
#include "scenes/ServiceObject.h"

namespace lumo {

void GameScenes::Register(Engine& engine, const LaunchOptions& options) {
    engine.RegisterScene(0, [](Scene& scene) {
        ServiceObject::Ensure(scene);
        DemoScene::Build(scene);
    });
    engine.RegisterScene(LevelScene::BUILD_INDEX, [](Scene& scene) {
        ServiceObject::Ensure(scene);
        LevelScene::Build(scene);
    });
}

}  // namespace lumo
