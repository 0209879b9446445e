#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <memory>

#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "support/LevelSceneStart.h"
#include "support/ScopedPrefs.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

constexpr float kStep = 1.f / 60.f;

// The front ball of the level's first chain, or null before it has one.
Sphere* FrontBall() {
    MainController* mc = MainController::instance.get();
    if (!mc || mc->sphereControllers.empty()) return nullptr;
    SphereController* c = mc->sphereControllers[0].get();
    return c && !c->spheres.empty() ? c->spheres[0].get() : nullptr;
}

// The front ball has eased in to the level's speed: the speed the pause stops.
bool AtLevelSpeed() {
    Sphere* front = FrontBall();
    return front && front->controller && std::abs(front->speed - front->controller->defaultSpeed) < 1e-4f;
}

// How far the front ball goes in `seconds`.
float FrontTravel(Engine& engine, float seconds) {
    Sphere* front = FrontBall();
    if (!front) return -1;
    Ref<Sphere> ball(front);
    const glm::vec3 from = front->transform().position();
    for (int i = 0; i < int(seconds / kStep + 0.5f); ++i) engine.Step(kStep);
    return ball ? glm::distance(from, ball->transform().position()) : -1;
}

// The pause item stops the chain for a while. Playing the level again before the pause is over
// must not carry the pause into the new level: its chain rolls once its entry slow-down is over.
TEST(PauseReloadTest, ALevelPlayedAgainDuringAPauseRollsOn) {
    ScopedPrefs prefs;
    Random::Seed(1);
    auto engine = OpenLevelScene(1);
    auto run = [&](float seconds) {
        for (int i = 0; i < int(seconds / kStep + 0.5f); ++i) engine->Step(kStep);
    };
    // Steps until the front ball has eased in to the level's speed (at most a minute).
    auto runToLevelSpeed = [&] {
        for (int i = 0; i < 60 * 60 && !AtLevelSpeed(); ++i) engine->Step(kStep);
        return AtLevelSpeed();
    };
    ASSERT_TRUE(runToLevelSpeed());
    ASSERT_GT(FrontTravel(*engine, 0.5f), 0.05f) << "the chain rolls before the pause";
    SphereController::Pause();
    run(0.1f);
    ASSERT_LT(FrontTravel(*engine, 1.f), 1e-4f) << "the pause stops the chain";

    // Played again through the level controller's retry, as the level-end notice does.
    Ref<MainController> before(MainController::instance.get());
    MainController::instance->Retry();
    run(kStep);
    ASSERT_FALSE(before) << "the level was left";
    ASSERT_NE(MainController::instance.get(), nullptr);
    ASSERT_TRUE(runToLevelSpeed());
    EXPECT_GT(FrontTravel(*engine, 1.f), 0.05f) << "the new level's chain rolls";
    engine.reset();
}

}  // namespace
}  // namespace lumo::test
