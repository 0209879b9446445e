#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "level/LevelContext.h"
#include "level/LevelRecords.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "platform/Time.h"
#include "progress/LevelController.h"
#include "support/EngineFixture.h"
#include "support/LevelContextFixture.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"

namespace lumo::test {
namespace {

using json = nlohmann::json;

PrefabPtr Named(const std::string& name) {
    return Prefab::Make(name, [name](Scene& s) { return s.Create(name); });
}

// A level controller in a bare scene. Without `Begin` it does not start, so its rules can be driven
// by hand.
class MainControllerTest : public EngineTest {
protected:
    ScopedPrefs prefs;
    TempDir records;
    MainController* mc = nullptr;
    LevelContext* context = nullptr;
    ChainTemplates* registry = nullptr;

    void SetUp() override {
        context = AddLevelContext(scene());
        GameState::Init();
        registry = &context->templates;
        for (int i = 0; i < 5; ++i) registry->spheres.push_back(Named("ball" + std::to_string(i)));
        mc = scene().Create("main")->AddComponent<MainController>();
        mc->enabled = false;
        mc->recordsFolder = records.path();
        mc->catalog.iceLayers = mc->catalog.protectLayers = 3;
        mc->catalog.backgrounds = {{"Plain", Named("Background")}};
        mc->catalog.defaultBackground = "Plain";
    }
    void TearDown() override { SphereController::attacks() = nullptr; }

    // Writes Level_<level>.json and starts the controller on it.
    void Begin(int level, const std::string& text) {
        WriteBytes(records.File("Level_" + std::to_string(level) + ".json"), text);
        LevelController::SetCurrentLevel(level);
        mc->enabled = true;
        Frames(1);
    }
    void Falls(int n) {
        for (int i = 0; i < n; ++i) mc->IncreaseFallingHole();
    }
};

TEST_F(MainControllerTest, StartLoadsTheCurrentLevelAndMakesOneChainPerTrack) {
    GameState::pauseGame() = true;
    GameState::states().push_back(GameState::State::Flying);  // left over: the start begins afresh
    GameObject* holder = scene().Create("SphereControllers");
    mc->sphereControllersObject = holder;
    Begin(4, json{{"colors", 3},
                  {"paths", {{{"nodes", {{-3, 5}, {-3, -3}}}}, {{"nodes", {{3, 5}, {3, -3}}}}}},
                  {"attacks", {{{"listBalls", "1 2 3"}}}}}
                 .dump());
    ASSERT_TRUE(mc->loadError.empty()) << mc->loadError;
    EXPECT_EQ(mc->level, 4);
    ASSERT_TRUE(mc->attacks);
    EXPECT_EQ(SphereController::attacks(), mc->attacks) << "one record for the level and its chains";
    EXPECT_EQ(mc->numPaths, 2);
    ASSERT_EQ(mc->sphereControllers.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SphereController* c = mc->sphereControllers[size_t(i)].get();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->index, i);
        EXPECT_EQ(c->gameObject(), holder);
    }
    EXPECT_TRUE(GameState::IsNormal());
    EXPECT_FALSE(GameState::pauseGame());
    EXPECT_EQ(registry->spheres.size(), 3u) << "the level plays with its first three colours";
}

TEST_F(MainControllerTest, ARecordThatCannotBeUsedIsReportedAndStartsNothing) {
    std::string told;
    mc->onLoadFailed = [&](const std::string& m) { told = m; };
    Begin(2, R"({"speed": "fast"})");
    EXPECT_EQ(told, mc->loadError);
    EXPECT_NE(mc->loadError.find(records.File("Level_2.json") + ": speed: must be a number"),
              std::string::npos)
        << mc->loadError;
    EXPECT_NE(mc->loadError.find("paths: missing"), std::string::npos) << mc->loadError;
    EXPECT_TRUE(mc->sphereControllers.empty());
    EXPECT_FALSE(SphereController::attacks());
    EXPECT_EQ(scene().FindObjectOfType<SphereController>(), nullptr);

    LevelController::SetCurrentLevel(3);
    auto* other = scene().Create("other")->AddComponent<MainController>();
    other->recordsFolder = records.path();
    Frames(1);
    EXPECT_NE(other->loadError.find("Level_3.json: no such level record"), std::string::npos)
        << other->loadError;
}

TEST_F(MainControllerTest, FallsOpenTheOfferAtTheFifthAndLoseAtTheEighthOnceItHasBeenOpenTwoSeconds) {
    struct Case {
        const char* name;
        bool winning;
        std::vector<std::pair<float, int>> waitsAndFalls;  // seconds to wait, then that many falls
        int offers;
        bool completed;
    } cases[] = {
        {"four falls", false, {{0, 4}}, 0, false},
        {"the fifth", false, {{0, 5}}, 1, false},
        {"three more after two seconds", false, {{0, 5}, {2.1f, 3}}, 1, true},
        {"the eighth too soon", false, {{0, 8}}, 1, false},
        {"later falls once the eighth passed", false, {{0, 8}, {2.1f, 4}}, 1, false},
        {"a level being won", true, {{0, 5}, {2.1f, 3}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState::Init();
        context->levelOver = false;
        auto* m = scene().Create(c.name)->AddComponent<MainController>();
        m->enabled = false;
        m->isWin = c.winning;
        m->onContinueOffer = [] {};  // an offer that stays open until the player answers
        for (auto [wait, falls] : c.waitsAndFalls) {
            RunFor(wait);
            for (int i = 0; i < falls; ++i) m->IncreaseFallingHole();
        }
        EXPECT_EQ(m->continueOffers, c.offers);
        EXPECT_EQ(GameState::IsBackwarding(), c.offers > 0)
            << "the chains roll back for 3 s when the offer opens";
        EXPECT_EQ(m->status == MainController::Status::Completed, c.completed);
        EXPECT_EQ(context->levelOver, c.completed) << "the chain reads the end from the context";
        if (c.completed) EXPECT_FALSE(m->isWin);
        RunFor(3.5f);  // no roll of this case reaches into the next
    }
}

TEST_F(MainControllerTest, TheWinWaitsForTheLaterBonusOfEveryTrack) {
    mc->numPaths = 2;
    mc->SetCompleteTime(3.f);
    mc->SetCompleteTime(1.f);
    EXPECT_FLOAT_EQ(mc->completeTime, 3.f);
    mc->OnCompletePath(1);
    EXPECT_FALSE(mc->isWin);
    RunFor(0.5f);
    mc->OnCompletePath(0);
    EXPECT_TRUE(mc->isWin);
    RunFor(2.4f);
    EXPECT_EQ(mc->status, MainController::Status::Playing);
    RunFor(0.2f);
    EXPECT_EQ(mc->status, MainController::Status::Completed);
    EXPECT_NEAR(mc->completedAt, 3.f, 0.02f);
    ASSERT_EQ(mc->clearedTracks.size(), 2u);
    EXPECT_EQ(mc->clearedTracks[0].track, 1);
    EXPECT_EQ(mc->clearedTracks[1].track, 0);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 1) << "level 0 is not the unlocked level";
}

TEST_F(MainControllerTest, AWinWithNoTimeLeftCompletesAtOnceAndOnlyOnce) {
    mc->numPaths = 1;
    mc->level = LevelController::GetUnlockLevel();
    RunFor(1.f);
    mc->SetCompleteTime(0.5f);
    mc->OnCompletePath(0);
    EXPECT_EQ(mc->status, MainController::Status::Completed);
    EXPECT_EQ(LevelController::GetUnlockLevel(), mc->level + 1);
    const float first = mc->completedAt;
    RunFor(0.5f);
    mc->OnComplete();
    mc->OnWin();
    RunFor(2.f);
    EXPECT_FLOAT_EQ(mc->completedAt, first);
    EXPECT_EQ(LevelController::GetUnlockLevel(), mc->level + 1);
}

// The level end commits the store at once (a kill on the end screen keeps the level), and a win at
// the int maximum keeps the unlock mark there instead of wrapping it around.
TEST_F(MainControllerTest, TheLevelEndCommitsAndTheMarkAtTheIntMaximumHolds) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        LevelController::SetUnlockLevel(INT_MAX);
        mc->status = MainController::Status::Playing;
        mc->level = INT_MAX;
        mc->numPaths = 1;
        mc->isWin = false;
        const int saves = prefs.store().saveCount();
        if (win)
            mc->OnCompletePath(0);
        else
            mc->OnComplete();
        EXPECT_EQ(mc->status, MainController::Status::Completed);
        EXPECT_EQ(prefs.store().saveCount(), saves + 1);
        EXPECT_EQ(LevelController::GetUnlockLevel(), INT_MAX);
        mc->numCompletePaths = 0;
    }
}

// Screens act through commands. Turning the continue offer down loses the level, once; after a win
// the next level is the one whose record exists.
TEST_F(MainControllerTest, DecliningTheOfferLosesTheLevelOnceAndGoingOnFindsTheNextRecord) {
    Falls(5);
    ASSERT_EQ(mc->continueOffers, 1);
    ASSERT_EQ(mc->status, MainController::Status::Playing);
    mc->DeclineContinueOffer();
    EXPECT_EQ(mc->status, MainController::Status::Completed);
    EXPECT_FALSE(mc->isWin);
    EXPECT_TRUE(context->levelOver);
    const float first = mc->completedAt;
    RunFor(0.5f);
    mc->DeclineContinueOffer();
    EXPECT_FLOAT_EQ(mc->completedAt, first);

    mc->level = 6;
    EXPECT_EQ(mc->NextLevel(), 0) << "no record for level 7";
    WriteBytes(records.File("Level_7.json"), "{}");
    EXPECT_EQ(mc->NextLevel(), 7);
    RunFor(3.5f);  // the offer's roll ends within the test
}

TEST_F(MainControllerTest, ABonusIsCreditedWhenItsFlightArrives) {
    mc->scoreMoveTarget = {0, 0, 0};
    mc->GiveCompliment({0, 7, 0}, 1000);  // 7 units away: one second at 7 units per second
    mc->GiveCompliment({0, 3.5f, 0}, 500);
    ASSERT_EQ(mc->bonuses.size(), 2u);
    EXPECT_EQ(mc->bonuses[1].bonusScore, 500);
    RunFor(0.45f);
    EXPECT_EQ(mc->score, 0);
    RunFor(0.1f);
    EXPECT_EQ(mc->score, 500);
    RunFor(0.4f);
    EXPECT_EQ(mc->score, 500);
    RunFor(0.1f);
    EXPECT_EQ(mc->score, 1500);
}

TEST_F(MainControllerTest, AShotAfterOneThatExplodedNothingStartsTheStreakAgain) {
    mc->OnCannonShoot();
    RunFor(0.2f);
    // A run of that shot explodes.
    mc->lastSuccessShootTime = Time::time();
    mc->numContinuousExplode = 1;
    RunFor(0.2f);
    mc->OnCannonShoot();
    EXPECT_EQ(mc->numContinuousExplode, 1);
    RunFor(0.2f);
    mc->OnCannonShoot();
    EXPECT_EQ(mc->numContinuousExplode, 0);
}

// The scene hears of the level end once, when the bonus points still flying have landed, with the
// score they make; with no continue offer to show, one that opens is turned down on the next frame.
TEST_F(MainControllerTest, TheSceneHearsOfTheEndOnceTheBonusesHaveLanded) {
    struct End {
        bool won;
        int stars, score;
        float at;
    };
    struct Case {
        const char* name;
        bool win;
        int bonus;  // 0: nothing in flight
        bool lostByOffer;
    } cases[] = {
        {"a win with nothing in flight", true, 0, false},
        {"a win with a bonus in flight", true, 1000, false},
        {"a loss by the offer turned down", false, 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState::Init();
        context->levelOver = false;
        auto* m = scene().Create(c.name)->AddComponent<MainController>();
        m->enabled = false;
        m->scoreMoveTarget = {0, 0, 0};
        std::vector<End> ends;
        m->onLevelEnd = [&](bool won, int stars, int score) {
            ends.push_back({won, stars, score, Time::time()});
        };
        if (c.bonus) m->GiveCompliment({0, 7, 0}, c.bonus);  // lands 1 s later
        const float from = Time::time();
        if (c.lostByOffer) {
            for (int i = 0; i < 5; ++i) m->IncreaseFallingHole();
            EXPECT_EQ(m->status, MainController::Status::Playing) << "the offer is still being opened";
            Frames(1);
        } else {
            m->isWin = c.win;
            m->OnComplete();
        }
        ASSERT_EQ(m->status, MainController::Status::Completed);
        EXPECT_EQ(m->isWin, c.win);
        EXPECT_EQ(ends.size(), c.bonus ? 0u : 1u);
        RunFor(1.5f);
        m->OnComplete();
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].won, c.win);
        EXPECT_EQ(ends[0].score, c.bonus) << "the score with the bonus";
        EXPECT_EQ(ends[0].stars, 0);
        if (c.bonus) EXPECT_NEAR(ends[0].at - from, 1.f, 0.02f) << "when the bonus landed";
        RunFor(3.5f);  // the offer's roll ends within the case
    }
}

// The back key and the application pausing ask the scene for the pause menu while the level plays
// (the focus loss stopping play at once); once it has ended, or when its record failed, neither does.
TEST_F(MainControllerTest, PauseIsAskedForOnlyWhileTheLevelPlays) {
    std::vector<bool> asked;
    mc->onPauseAsked = [&](bool atOnce) { asked.push_back(atOnce); };
    mc->OnBackKey();
    mc->OnApplicationPause(true);
    mc->OnApplicationPause(false);
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
    mc->loadError = "broken";
    mc->OnBackKey();
    mc->OnApplicationPause(true);
    mc->loadError.clear();
    mc->OnComplete();
    mc->OnBackKey();
    mc->OnApplicationPause(true);
    EXPECT_EQ(asked.size(), 2u);
}

}  // namespace
}  // namespace lumo::test
