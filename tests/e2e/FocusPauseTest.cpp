#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "chain/Sphere.h"
#include "level/AutoPlayer.h"
#include "level/MainController.h"
#include "level/ScoreNumber.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "support/ScopedPrefs.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

constexpr int kMaxFrames = 60 * 600;

struct Result {
    bool won = false;
    int score = 0, shots = 0, falls = 0;
    float completedAt = -1;
    uint64_t frames = 0;
    bool operator==(const Result&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Result& r) {
    return os << (r.won ? "won" : "lost") << " score=" << r.score << " shots=" << r.shots
              << " falls=" << r.falls << " at=" << r.completedAt << " frames=" << r.frames;
}

// Where every ball of the scene is.
std::map<uint64_t, glm::vec3> Balls(Scene& scene) {
    std::map<uint64_t, glm::vec3> out;
    for (Sphere* s : scene.FindObjectsOfType<Sphere>())
        out[(uint64_t(s->id().index) << 32) | s->id().generation] = s->transform().position();
    return out;
}

// Level 1 played to its end by the autoplayer in-process; with `pauseAt` >= 0 the window loses its
// focus in that frame for `pauseFor` frames, and the pause is checked as it goes.
Result Play(int pauseAt = -1, int pauseFor = 0) {
    Random::Seed(3);
    LevelController::SetCurrentLevel(1);
    auto engine = std::make_unique<Engine>();
    engine->RegisterScene(SceneNames::LEVEL, [](Scene& s) { LevelScene::Build(s); });
    engine->LoadSceneNow(SceneNames::LEVEL);
    AutoPlayer& player = engine->GetOrAddSystem<AutoPlayer>();
    Result r;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        if (frame == pauseAt) {
            const double time = Time::timeAsDouble();
            const std::map<uint64_t, glm::vec3> balls = Balls(engine->scene());
            const int shots = player.shots(), falls = MainController::instance->numBallFallHoles;
            engine->SetApplicationPaused(true);
            int advanced = 0;
            for (int i = 0; i < pauseFor; ++i) advanced += engine->Step(1.f / 60.f) ? 1 : 0;
            EXPECT_EQ(advanced, 0);
            EXPECT_EQ(Time::timeAsDouble(), time) << "no game time passes while paused";
            EXPECT_EQ(Balls(engine->scene()), balls) << "nothing moves, appears or goes";
            EXPECT_EQ(player.shots(), shots);
            EXPECT_EQ(MainController::instance->numBallFallHoles, falls) << "no ball falls";
            engine->SetApplicationPaused(false);
        }
        engine->Step(1.f / 60.f);
        MainController* mc = MainController::instance.get();
        if (!mc || mc->status == MainController::Status::Completed) break;
    }
    MainController* mc = MainController::instance.get();
    if (!mc) return r;
    r.won = mc->isWin;
    r.score = ScoreNumber::instance ? ScoreNumber::instance->number() : -1;
    r.shots = player.shots();
    r.falls = mc->numBallFallHoles;
    r.completedAt = mc->completedAt;
    r.frames = Time::frameCount();
    return r;
}

// Losing the focus in the middle of a level stops it where it stands; back, it plays on to the very
// same end as a game that never paused.
TEST(FocusPauseTest, APausedLevelStandsStillAndEndsAsIfNeverPaused) {
    ScopedPrefs prefs;
    const Result plain = Play();
    ASSERT_TRUE(plain.won) << plain;
    ASSERT_GT(plain.frames, 60u * 20) << "the pause below falls in the middle of play";
    EXPECT_EQ(Play(60 * 15, 60 * 30), plain);
}

}  // namespace
}  // namespace lumo::test
