#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "level/BallShooter.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "level/ScoreNumber.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ScriptedInput.h"
#include "platform/Time.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "support/LevelSceneStart.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"

namespace lumo::test {
namespace {

using json = nlohmann::json;
using Type = Sphere::Type;
using Status = Sphere::Status;

// The real level scene on records of our own, played headless with scripted taps. The chain comes
// up the left side onto a straight line across the top of the field and, at a crawl of a level
// speed, comes to rest on that line where the entry ease leaves it, so each test knows where every
// ball is before it fires.
class ImpactPlayTest : public ::testing::Test {
protected:
    ScopedPrefs prefs;
    TempDir records;
    std::unique_ptr<Engine> engine;

    static constexpr float kSpeed = 0.02f;
    static constexpr float kTrackY = 7.f;

    void TearDown() override {
        engine.reset();
        LevelScene::recordsFolder.clear();
    }

    static json Record(const std::string& balls, int colors) {
        return json{{"speed", kSpeed},
                    {"colors", colors},
                    {"paths",
                     {{{"name", "Top"},
                       {"nodes",
                        {{-4.5, -2.3},
                         {-4.5, 6.5},
                         {-4.0, kTrackY},
                         {-3.5, kTrackY},
                         {-2.5, kTrackY},
                         {5.4, kTrackY}}}}}},
                    {"attacks", {{{"listBalls", balls}}}},
                    {"numberChangeColorBallMax", 0}};
    }

    // Plays the record until its whole wave is in and has slowed to the level speed.
    void Play(const json& record) {
        WriteBytes(records.File("Level_1.json"), record.dump());
        LevelScene::recordsFolder = records.path();
        engine = OpenLevelScene(1);
        Frames(2);
        ASSERT_TRUE(MainController::instance);
        ASSERT_TRUE(MainController::instance->loadError.empty()) << MainController::instance->loadError;
        ASSERT_TRUE(BallShooter::instance);
        ASSERT_TRUE(ScoreNumber::instance);
        for (int i = 0; i < 60 * 20; ++i) {
            Frames(1);
            SphereController* c = chain();
            if (c && c->completeSpawning && !c->spheres.empty() && c->spheres[0]->speed <= kSpeed + 1e-3f &&
                BallShooter::instance->CanFire())
                break;
        }
        ASSERT_TRUE(chain()->completeSpawning);
        ASSERT_LE(chain()->spheres[0]->speed, kSpeed + 1e-3f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.f / 60.f);
    }
    SphereController* chain() const {
        MainController* mc = MainController::instance.get();
        return mc && !mc->sphereControllers.empty() ? mc->sphereControllers[0].get() : nullptr;
    }
    Sphere* ball(int i) const { return chain()->spheres[size_t(i)].get(); }
    BallShooter& shooter() { return *BallShooter::instance; }
    int score() const { return ScoreNumber::instance->number(); }

    // A tap that sends the current ball at `dx` beside the centre of ball `i`, along the chain.
    void FireAt(int i, float dx) {
        const glm::vec3 at = ball(i)->transform().position() + glm::vec3(dx, 0.f, 0.f);
        engine->GetOrAddSystem<ScriptedInput>().Tap(ScriptedInput::ScreenPoint(at), Time::time() + 0.02);
    }
    // Frames until the shot is no longer in flight (at most 3 s).
    void UntilLanded(const Ref<Sphere>& shot) {
        for (int i = 0; i < 180 && shot && shot->status == Status::Flying; ++i) Frames(1);
    }
    // Frames until nothing runs any more: no flight, join, roll-back (at most 10 s).
    void UntilSettled() {
        Frames(2);
        for (int i = 0; i < 600 && !GameState::IsNormal(); ++i) Frames(1);
        Frames(30);
    }
    std::string Types() const {
        std::string out;
        for (const Ref<Sphere>& r : chain()->spheres) {
            const Type t = r->type;
            out += t == Type::Pusher ? 'U' : t == Type::Black ? 'b' : char('1' + int(t));
        }
        return out;
    }
    Sphere* Fired() {
        for (int i = 0; i < 30 && !shooter().flyingBall; ++i) Frames(1);
        return shooter().flyingBall.get();
    }
};

// With one colour in play every shot is of that colour. Sent at the black ball's front or back side,
// it goes in on that side and makes a run of three with the pair there, which bursts for 156.
TEST_F(ImpactPlayTest, AShotGoesInOnTheSideItTouchesAndMakesARunOfThree) {
    struct Case {
        const char* name;
        float dx;    // towards the hole (+x) or the entry
        int offset;  // where the shot lands, from the black ball's index
        const char* after;
    };
    const Case cases[] = {
        {"front side", 0.15f, -1, "b11U"},
        {"back side", -0.15f, 1, "11bU"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Play(Record("1 1 b 1 1", 1));
        ASSERT_EQ(Types(), "11b11U");
        Sphere* black = ball(2);
        ASSERT_EQ(shooter().currentBall()->type, Type::Sphere1);
        FireAt(2, k.dx);
        Ref<Sphere> shot = Fired();
        ASSERT_TRUE(shot);
        UntilLanded(shot);
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->status, Status::Joining);
        EXPECT_EQ(shot->IndexInList(), black->IndexInList() + k.offset) << Types();
        EXPECT_EQ(score(), 0);
        UntilSettled();
        EXPECT_EQ(Types(), k.after);
        EXPECT_EQ(score(), 156);
        engine.reset();
    }
}

// A burst in the middle leaves two matching ends: the front part rolls back onto the rear one, and
// the four balls meeting there burst in turn. Whichever colour the cannon holds, the pair of that
// colour in the middle is the target, so the play is the same.
TEST_F(ImpactPlayTest, ARolledBackSegmentMeetsTheOneBehindAndBurstsAgain) {
    Play(Record("1 1 2 2 1 1 2 2", 2));
    ASSERT_EQ(Types(), "11221122U");
    const Type colour = shooter().currentBall()->type;
    ASSERT_TRUE(colour == Type::Sphere1 || colour == Type::Sphere2);
    // Into the pair: behind the first of its two balls.
    FireAt(colour == Type::Sphere2 ? 2 : 4, -0.15f);
    Ref<Sphere> shot = Fired();
    ASSERT_TRUE(shot);
    UntilLanded(shot);
    for (int i = 0; i < 120 && score() == 0; ++i) Frames(1);
    EXPECT_EQ(score(), 156);
    EXPECT_EQ(chain()->spheres.size(), 7u) << "the pair and the shot";
    UntilSettled();
    EXPECT_EQ(score(), 156 + 260);
    EXPECT_EQ(chain()->spheres.size(), 3u) << Types();
    EXPECT_EQ(MainController::instance->numContinuousExplode, 2);
    // The two left are of the other colour, joined to the pusher.
    const std::string left = Types();
    EXPECT_EQ(left, colour == Type::Sphere2 ? "22U" : "11U");
    EXPECT_TRUE(ball(1)->leader() == ball(0) && ball(2)->leader() == ball(1));
}

// A bomb on a two-ball segment takes both balls; the closing pusher, left at the front, goes for its
// bonus, which clears the track and wins the level.
TEST_F(ImpactPlayTest, ABombOnATwoBallSegmentClearsIt) {
    Play(Record("1 1", 1));
    ASSERT_EQ(Types(), "11U");
    shooter().CreateBomb();
    Frames(2);
    ASSERT_EQ(shooter().currentBall()->type, Type::Bomb);
    FireAt(0, 0.f);
    Ref<Sphere> shot = Fired();
    ASSERT_TRUE(shot);
    UntilLanded(shot);
    Frames(3);
    EXPECT_TRUE(chain()->spheres.empty()) << Types();
    EXPECT_EQ(score(), 2 * 3 * 13 + 10000);
    EXPECT_TRUE(GameState::IsNormal());
    MainController* mc = MainController::instance.get();
    for (int i = 0; i < 60 * 10 && mc->status == MainController::Status::Playing; ++i) Frames(1);
    EXPECT_EQ(mc->status, MainController::Status::Completed);
    EXPECT_TRUE(mc->isWin);
}

// A colour shot gives its colour to the two balls on each side of the one it touches and to that
// one; five of a colour in a row then sit there, since a colour shot runs no match test.
TEST_F(ImpactPlayTest, AColourShotRecoloursWithoutExploding) {
    Play(Record("1 2 3 1 2 3 1", 3));
    ASSERT_EQ(Types(), "1231231U");
    shooter().CreateColor();
    Frames(2);
    Sphere* current = shooter().currentBall();
    ASSERT_EQ(current->type, Type::Color);
    const int colour = current->colorIndex;
    FireAt(3, 0.f);
    Ref<Sphere> shot = Fired();
    ASSERT_TRUE(shot);
    UntilLanded(shot);
    UntilSettled();
    EXPECT_FALSE(shot);
    std::string expected = "1231231U";
    for (int i = 1; i <= 5; ++i) expected[size_t(i)] = char('1' + colour);
    EXPECT_EQ(Types(), expected);
    EXPECT_EQ(score(), 0);
}

// A ball that carries a booster gives it when it bursts in a run: the special balls through the
// shooter's requests, a bomb rain, or a backward roll a second later.
TEST_F(ImpactPlayTest, ABoosterBallGivesItsBoosterWhenItBursts) {
    for (int k = 0; k <= int(BallBoosterType::Backward); ++k) {
        const auto booster = BallBoosterType(k);
        SCOPED_TRACE(k);
        json record = Record("1 1 b 1 1", 1);
        record["numberBoosterMax"] = 1;
        record["minBallBetween2Booster"] = 1;
        record["chanceSpawnBooster"] = 1.0;
        Play(record);
        ASSERT_TRUE(ball(0)->isBallHasBooster);
        ball(0)->ballBoosterType = booster;  // the marker shows the drawn one; each kind is tried here
        FireAt(2, 0.15f);
        Ref<Sphere> shot = Fired();
        ASSERT_TRUE(shot);
        UntilLanded(shot);
        for (int i = 0; i < 60 && score() == 0; ++i) Frames(1);
        ASSERT_EQ(score(), 156);
        Frames(40);
        switch (booster) {
            case BallBoosterType::Bomb:
                EXPECT_EQ(shooter().currentBall()->type, Type::Bomb);
                break;
            case BallBoosterType::MultiColor:
                EXPECT_EQ(shooter().currentBall()->type, Type::MultiColor);
                EXPECT_EQ(shooter().nextBall()->type, Type::MultiColor);
                break;
            case BallBoosterType::Color:
                EXPECT_EQ(shooter().currentBall()->type, Type::Color);
                break;
            case BallBoosterType::Rain:
                EXPECT_EQ(MonoUtils::instance->numDroppingBomb, 1);
                break;
            case BallBoosterType::Backward:
                EXPECT_FALSE(GameState::IsBackwarding());
                Frames(30);
                EXPECT_TRUE(GameState::IsBackwarding());
                break;
        }
        engine.reset();
    }
}

}  // namespace
}  // namespace lumo::test
