#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "level/BallShooter.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/ScriptedInput.h"
#include "platform/Time.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "support/LevelSceneStart.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

using Type = Sphere::Type;

// The real level scene on a one-ball wave, played headless with scripted taps. The chain crawls,
// so it stands where the entry ease left it while the shots fly.
class WildBallRetestTest : public ::testing::Test {
protected:
    ScopedPrefs prefs;
    TempDir records;
    std::unique_ptr<Engine> engine;

    void TearDown() override {
        engine.reset();
        LevelScene::recordsFolder.clear();
    }

    void Play(const nlohmann::json& record) {
        WriteBytes(records.File("Level_1.json"), record.dump());
        LevelScene::recordsFolder = records.path();
        Random::Seed(1);
        engine = OpenLevelScene(1);
        Frames(2);
        ASSERT_TRUE(MainController::instance);
        ASSERT_TRUE(MainController::instance->loadError.empty()) << MainController::instance->loadError;
        // Past the entry ease: the chain has settled to its crawl.
        while (Time::time() < 12.f) Frames(1);
        ASSERT_TRUE(chain()->completeSpawning);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.f / 60.f);
    }
    SphereController* chain() const { return MainController::instance->sphereControllers[0].get(); }
    BallShooter& shooter() { return *BallShooter::instance; }
    std::string Types() const {
        std::string out;
        for (const Ref<Sphere>& r : chain()->spheres)
            out += r->type == Type::Pusher       ? 'U'
                   : r->type == Type::MultiColor ? 'W'
                                                 : char('1' + int(r->type));
        return out;
    }
    // Fires the current ball at the front ball and waits until nothing flies, joins or rolls back.
    void FireAtFront() {
        for (int i = 0; i < 300 && !shooter().CanFire(); ++i) Frames(1);
        ASSERT_TRUE(shooter().CanFire());
        const glm::vec3 at = chain()->spheres[0]->transform().position();
        engine->GetOrAddSystem<ScriptedInput>().Tap(ScriptedInput::ScreenPoint(at), Time::time() + 0.02);
        Frames(10);
        for (int i = 0; i < 600 && !GameState::IsNormal(); ++i) Frames(1);
        Frames(30);
    }
};

// A wild ball that a colour shot turned into an ordinary ball stays on the chain's list of wild
// balls. The next shot that bursts nothing tests the wild balls again; that one finds no run of
// its own, and the test ends there instead of starting over without end.
TEST_F(WildBallRetestTest, ARecolouredWildBallIsTestedOnceAndTheMatchTestEnds) {
    Play({{"speed", 0.02},
          {"colors", 2},
          {"paths", {{{"name", "Bend"}, {"nodes", {{-6.0, 7.0}, {5.0, 7.0}, {5.0, -3.0}}}}}},
          {"attacks", {{{"listBalls", "1"}}}},
          {"numberChangeColorBallMax", 0}});
    ASSERT_EQ(Types(), "1U");

    // Beside a single ball a wild ball makes no run of three: it stays.
    shooter().CreateMultiColors();
    FireAtFront();
    ASSERT_EQ(chain()->listMultiColors.size(), 1u) << Types();
    const Ref<Sphere> wild = chain()->listMultiColors[0];
    ASSERT_TRUE(Types() == "W1U" || Types() == "1WU") << Types();

    // The colour shot gives both its colour and bursts nothing.
    shooter().CreateColor();
    Frames(2);
    const Type colour = Type(shooter().currentBall()->colorIndex);
    FireAtFront();
    ASSERT_TRUE(wild);
    EXPECT_EQ(wild->type, colour);
    const std::string recoloured(2, char('1' + int(colour)));
    ASSERT_EQ(Types(), recoloured + "U");
    ASSERT_EQ(chain()->listMultiColors.size(), 1u);

    // An ordinary shot of the other colour goes in beside them.
    for (int i = 0; i < 300 && !shooter().CanFire(); ++i) Frames(1);
    ASSERT_NE(shooter().currentBall()->type, colour) << "the shot must not make a run with the pair";
    const size_t before = chain()->matchRequests.size();
    FireAtFront();
    EXPECT_EQ(chain()->spheres.size(), 4u) << Types();
    EXPECT_EQ(MainController::instance->status, MainController::Status::Playing);
    int wildTests = 0;
    for (size_t i = before; i < chain()->matchRequests.size(); ++i)
        if (chain()->matchRequests[i].ball.id() == wild.id()) ++wildTests;
    EXPECT_EQ(wildTests, 1);
}

}  // namespace
}  // namespace lumo::test
