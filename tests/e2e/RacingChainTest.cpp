#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "chain/SphereController.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/ScriptedInput.h"
#include "platform/Time.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "support/LevelSceneStart.h"
#include "support/ScopedPrefs.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

constexpr uint64_t kSeed = 7;
constexpr int kMaxFrames = 60 * 240;
// One ball more in the chain, or a run it bursts, moves the end by a little; a chain racing in
// ends the level in a fraction of its time.
constexpr float kSlack = 5.f;

// Where the one shot goes: at the ball nearest the entry (while the chain rolls in it often still
// waits at the track's first point) or at the middle of the chain.
enum class Aim { LastBall, MiddleBall };

// One of the game's levels with nobody playing but one tap at `shotAt` seconds (none when negative),
// through the real scene and input; the game seconds until the level ends.
float LevelSeconds(int level, float shotAt, Aim aim) {
    Random::Seed(kSeed);
    auto engine = OpenLevelScene(level);
    bool tapped = shotAt < 0;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        engine->Step(1.f / 60.f);
        MainController* mc = MainController::instance.get();
        if (!mc || !mc->loadError.empty()) return -1;
        if (mc->status == MainController::Status::Completed) return Time::time();
        if (tapped || Time::time() < shotAt) continue;
        const SphereController* chain =
            mc->sphereControllers.empty() ? nullptr : mc->sphereControllers[0].get();
        if (!chain || chain->spheres.empty()) continue;
        const size_t n = chain->spheres.size();
        const Sphere* target = chain->spheres[aim == Aim::LastBall ? n - 1 : n / 2].get();
        engine->GetOrAddSystem<ScriptedInput>().Tap(
            ScriptedInput::ScreenPoint(target->transform().position()), Time::time() + 0.02);
        tapped = true;
    }
    return -1;
}

// A single shot fired into a chain that is still rolling in, at any moment and place: the chain
// settles to the level's speed all the same, so the level lasts about as long as with no shot.
TEST(RacingChainTest, OneEarlyShotNeverSendsTheChainRacingIntoTheHole) {
    ScopedPrefs prefs;
    for (int level : {1, 8}) {
        const float untouched = LevelSeconds(level, -1.f, Aim::LastBall);
        ASSERT_GT(untouched, 30.f) << "level " << level << " ends by itself";
        for (float at = 3.75f; at <= 9.5f; at += 0.25f) {
            for (Aim aim : {Aim::LastBall, Aim::MiddleBall}) {
                const float seconds = LevelSeconds(level, at, aim);
                EXPECT_GE(seconds, untouched - kSlack)
                    << "level " << level << ", shot at " << at << " s into the "
                    << (aim == Aim::LastBall ? "last" : "middle") << " ball; " << untouched
                    << " s with no shot";
            }
        }
    }
}

}  // namespace
}  // namespace lumo::test
