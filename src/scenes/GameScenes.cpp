/*
 * Registers a build function under each of the three scene names. Each function ensures the
 * service object before building its scene, and home and level ensure the UI camera in between.
 * The functions capture nothing, so they can run after Register has returned.
 */
#include "scenes/GameScenes.h"

#include "platform/Engine.h"
#include "platform/LaunchOptions.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelScene.h"
#include "scenes/MapScene.h"
#include "scenes/SceneNames.h"
#include "scenes/ServiceObject.h"
#include "ui/UICamera.h"

namespace lumo {

void GameScenes::Register(Engine& engine, const LaunchOptions& options) {
    engine.RegisterScene(SceneNames::HOME, [](Scene& scene) {
        ServiceObject::Ensure(scene);
        UICamera::Ensure(scene);
        HomeScene::Build(scene);
    });
    engine.RegisterScene(SceneNames::MAP, [](Scene& scene) {
        ServiceObject::Ensure(scene);
        MapScene::Build(scene);
    });
    engine.RegisterScene(SceneNames::LEVEL, [](Scene& scene) {
        ServiceObject::Ensure(scene);
        UICamera::Ensure(scene);
        LevelScene::Build(scene);
    });
}

}  // namespace lumo
