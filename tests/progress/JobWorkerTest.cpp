/*
 * Drives the hub component through the static currency events and its own static entry points. A
 * hub subscribes when it starts, adds credited amounts to a leaderboard score kept in the
 * preferences, and stops counting once it is removed or another hub takes its place. Scene and
 * store calls are passed on to whatever listens on the current hub.
 */
#include <gtest/gtest.h>

#include "progress/CurrencyController.h"
#include "progress/JobWorker.h"
#include "support/EngineFixture.h"
#include "support/ScopedPrefs.h"

namespace lumo::test {
namespace {

class JobWorkerTest : public EngineTest {
protected:
    JobWorker* AddHub(const char* name = "hub") {
        JobWorker* w = scene().Create(name)->AddComponent<JobWorker>();
        Frames(1);  // Start subscribes
        return w;
    }
    ScopedPrefs prefs;
};

// The score sums credits alone, negative ones included: 5 + 7 - 2 = 10. The balance starts at 10,
// so it runs 15, 22, 2 and 0.
TEST_F(JobWorkerTest, CreditsAddUpDebitsDoNot) {
    AddHub();
    CurrencyController::CreditBalance(5);
    CurrencyController::CreditBalance(7);
    EXPECT_TRUE(CurrencyController::DebitBalance(20));
    CurrencyController::CreditBalance(-2);
    EXPECT_EQ(JobWorker::GetLeaderboardScore(), 10);
    EXPECT_EQ(CurrencyController::GetBalance(), 0);
    // Stored encrypted, like the balance.
    EXPECT_NE(PreferenceStore::Current().GetString(JobWorker::LEADERBOARD_SCORE), "10");
}

TEST_F(JobWorkerTest, ARemovedHubCountsNothingAndBreaksNothing) {
    JobWorker* hub = AddHub();
    CurrencyController::CreditBalance(3);
    scene().Destroy(hub->gameObject());
    Frames(1);
    EXPECT_FALSE(JobWorker::instance);
    CurrencyController::CreditBalance(4);
    JobWorker::EnterScene("Map");  // no hub: nothing to call, nothing to fail
    // The credit of 3 outlives its hub because the score is in the store; the later 4 is lost to
    // it.
    EXPECT_EQ(JobWorker::GetLeaderboardScore(), 3);
    // The hub must have taken its handler off the static event, which outlives any scene.
    EXPECT_EQ(CurrencyController::onBallanceIncreased.size(), 0u);
}

TEST_F(JobWorkerTest, OnlyTheCurrentHubCounts) {
    AddHub("first");
    JobWorker* second = AddHub("second");
    EXPECT_TRUE(JobWorker::instance.Is(second));
    CurrencyController::CreditBalance(6);
    // With both hubs counting, the one credit of 6 would give 12.
    EXPECT_EQ(JobWorker::GetLeaderboardScore(), 6);
}

TEST_F(JobWorkerTest, HooksReachTheirListeners) {
    JobWorker* hub = AddHub();
    std::vector<std::string> heard;
    hub->onEnterScene.Add([&](const std::string& scene) { heard.push_back("enter " + scene); });
    hub->onLink2Store.Add([&] { heard.push_back("store"); });
    // The calls are static and find the listeners through the current hub, so the test needs no
    // pointer to make them.
    JobWorker::EnterScene("Home");
    JobWorker::Link2Store();
    EXPECT_EQ(heard, (std::vector<std::string>{"enter Home", "store"}));
}

}  // namespace
}  // namespace lumo::test
