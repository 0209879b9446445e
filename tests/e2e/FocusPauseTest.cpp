#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "level/AutoPlayer.h"
#include "level/MainController.h"
#include "level/ScoreNumber.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectF.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UiElement.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "screens/DialogController.h"
#include "screens/PauseDialog.h"
#include "support/LevelSceneStart.h"
#include "support/ScopedPrefs.h"
#include "ui/Button.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

// Balls on the tracks, and where each one is (the cannon's loaded balls move while it aims).
std::map<uint64_t, glm::vec3> ChainBalls(Scene& scene) {
    std::map<uint64_t, glm::vec3> out;
    for (SphereController* c : scene.FindObjectsOfType<SphereController>())
        for (const Ref<Sphere>& s : c->spheres)
            if (Sphere* b = s.get())
                out[(uint64_t(b->id().index) << 32) | b->id().generation] = b->transform().position();
    return out;
}

// Where every ball of the scene is.
std::map<uint64_t, glm::vec3> Balls(Scene& scene) {
    std::map<uint64_t, glm::vec3> out;
    for (Sphere* s : scene.FindObjectsOfType<Sphere>())
        out[(uint64_t(s->id().index) << 32) | s->id().generation] = s->transform().position();
    return out;
}

// Level 1 played by the autoplayer in-process; the window loses its focus in the middle of play.
// While the application is paused no game time passes and nothing moves; back, the pause menu is up
// and the level stands where it was until the player presses continue; then it plays on to its end.
TEST(FocusPauseTest, AFocusLossStopsTheLevelUntilThePlayerContinues) {
    ScopedPrefs prefs;
    Random::Seed(3);
    auto engine = OpenLevelScene(1);
    AutoPlayer& player = engine->GetOrAddSystem<AutoPlayer>();
    for (int frame = 0; frame < 60 * 15; ++frame) engine->Step(1.f / 60.f);
    MainController* mc = MainController::instance.get();
    ASSERT_TRUE(mc && mc->status == MainController::Status::Playing);

    const double time = Time::timeAsDouble();
    const std::map<uint64_t, glm::vec3> balls = Balls(engine->scene());
    const int shots = player.shots(), falls = mc->numBallFallHoles;
    engine->SetApplicationPaused(true);
    int advanced = 0;
    for (int i = 0; i < 60 * 10; ++i) advanced += engine->Step(1.f / 60.f) ? 1 : 0;
    EXPECT_EQ(advanced, 0);
    EXPECT_EQ(Time::timeAsDouble(), time) << "no game time passes while paused";
    EXPECT_EQ(Balls(engine->scene()), balls) << "nothing moves, appears or goes";
    engine->SetApplicationPaused(false);

    auto* pause = dynamic_cast<PauseDialog*>(DialogController::instance->current());
    ASSERT_NE(pause, nullptr) << "the pause menu is up";
    // A shot that was flying still lands, and a segment it pushes moves on; then all stands.
    for (int i = 0; i < 60 * 3; ++i) engine->Step(1.f / 60.f);
    const std::map<uint64_t, glm::vec3> chain = ChainBalls(engine->scene());
    for (int i = 0; i < 60 * 10; ++i) {
        engine->Step(1.f / 60.f);
        ASSERT_EQ(ChainBalls(engine->scene()), chain) << "the chain moved under the pause menu, frame " << i;
    }
    EXPECT_EQ(player.shots(), shots) << "the menu holds the cannon";
    EXPECT_EQ(mc->numBallFallHoles, falls);

    const RectF r = pause->noButton->element()->ScreenRect();
    engine->input().PushPointerDown({r.x + r.w / 2, r.y + r.h / 2});
    engine->Step(1.f / 60.f);
    engine->input().PushPointerUp({r.x + r.w / 2, r.y + r.h / 2});
    for (int frame = 0; frame < 60 * 600 && mc->status == MainController::Status::Playing; ++frame)
        engine->Step(1.f / 60.f);
    EXPECT_GT(player.shots(), shots) << "play went on";
    EXPECT_EQ(mc->status, MainController::Status::Completed);
    EXPECT_TRUE(mc->isWin);
}

}  // namespace
}  // namespace lumo::test
