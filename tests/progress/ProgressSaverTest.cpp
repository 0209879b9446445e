/*
 * Follows saves through a store that can be told to refuse commits. Changes go into the store's
 * working values at once, while its disk copy moves only on a successful commit, so the tests
 * compare the two. The saver turns a run of refusals into one stretch of trouble with one log line
 * and one notice, and a commit that works ends it. The last test lets the keeper component trigger
 * the commits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "progress/CPlayerPrefs.h"
#include "progress/CurrencyController.h"
#include "progress/LevelController.h"
#include "progress/ProgressKeeper.h"
#include "progress/ProgressSaver.h"
#include "support/EngineFixture.h"
#include "support/RefusingStore.h"

namespace lumo::test {
namespace {

// A refusing store installed for one test, CPlayerPrefs and the saver in their start state, the
// log captured.
class ProgressSaverTest : public EngineTest {
protected:
    ProgressSaverTest() {
        auto s = std::make_unique<RefusingStore>();
        // Taken before the move below, which leaves `s` empty.
        store = s.get();
        previous_ = PreferenceStore::Install(std::move(s));
        CPlayerPrefs::ResetSwitches();
        ProgressSaver::Reset();
        Log::Capture(&log);
    }
    ~ProgressSaverTest() override {
        // Capturing stops first because `log` is a member about to be destroyed. The store is put
        // back last, so both resets still run against the refusing one.
        Log::Capture(nullptr);
        ProgressSaver::Reset();
        CPlayerPrefs::ResetSwitches();
        PreferenceStore::Install(std::move(previous_));
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    int LogLines(const std::string& text) const {
        int n = 0;
        for (auto& l : log) n += l.find(text) != std::string::npos;
        return n;
    }

    // Not owned: the installed store belongs to PreferenceStore, and this pointer is good only
    // until the destructor installs the previous one.
    RefusingStore* store;
    std::vector<std::string> log;

private:
    std::unique_ptr<PreferenceStore> previous_;
};

TEST_F(ProgressSaverTest, ARefusedSaveIsToldOnceAndTheNextSaveThatWorksCommitsEverything) {
    CurrencyController::SetBalance(20);
    ASSERT_EQ(store->commits, 1);
    // The raw stored text, kept to show later that refused saves left the disk copy untouched.
    const std::string committedCoins = store->OnDisk(CurrencyController::CURRENCY);

    store->refuse = true;
    CurrencyController::CreditBalance(5);  // throws nowhere: the game plays on
    LevelController::RecordWin(1, 3);
    EXPECT_FALSE(ProgressSaver::Save());
    EXPECT_FALSE(ProgressSaver::Save());
    // One refusal comes from CreditBalance and two from the direct saves; RecordWin changes values
    // without committing them itself.
    EXPECT_EQ(store->refusals, 3);
    EXPECT_EQ(ProgressSaver::refusals(), 3u);
    EXPECT_TRUE(ProgressSaver::failing());
    EXPECT_NE(ProgressSaver::lastError().find("disk is full"), std::string::npos);
    // Three refusals, one line: only the first of a stretch is logged.
    EXPECT_EQ(LogLines("Progress could not be saved"), 1);
    EXPECT_TRUE(ProgressSaver::TakeNotice());
    EXPECT_FALSE(ProgressSaver::TakeNotice()) << "the message is shown once per stretch";
    // What is in play reads as the player left it; the disk keeps the last commit whole.
    EXPECT_EQ(CurrencyController::GetBalance(), 25);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 2);
    EXPECT_EQ(store->OnDisk(CurrencyController::CURRENCY), committedCoins);
    // The new mark of 2 was never committed, so the disk has no such key at all.
    EXPECT_EQ(store->disk.count(LevelController::UNLOCKED_LEVEL), 0u);

    store->refuse = false;
    // One working save carries over everything the refused ones held back: coins, mark and stars.
    EXPECT_TRUE(ProgressSaver::Save());
    EXPECT_FALSE(ProgressSaver::failing());
    EXPECT_FALSE(ProgressSaver::TakeNotice());
    EXPECT_EQ(LogLines("Progress is saved again"), 1);
    EXPECT_EQ(store->OnDisk(CurrencyController::CURRENCY), store->GetString(CurrencyController::CURRENCY));
    EXPECT_EQ(store->OnDisk(LevelController::UNLOCKED_LEVEL),
              store->GetString(LevelController::UNLOCKED_LEVEL));
    EXPECT_EQ(store->OnDisk(LevelController::NumStarKey(1)),
              store->GetString(LevelController::NumStarKey(1)));

    // A later stretch of trouble is told again.
    store->refuse = true;
    CurrencyController::CreditBalance(1);
    // The log is never emptied, so this count includes the line from the first stretch.
    EXPECT_EQ(LogLines("Progress could not be saved"), 2);
    EXPECT_TRUE(ProgressSaver::TakeNotice());
}

TEST_F(ProgressSaverTest, AReadOnlyStoreIsNoticedBeforeAnySave) {
    store->readOnly = true;
    EXPECT_TRUE(ProgressSaver::failing());
    EXPECT_TRUE(ProgressSaver::TakeNotice());
    EXPECT_FALSE(ProgressSaver::TakeNotice());
    // With nothing to write, a save succeeds even here, but that does not end the stretch: the
    // notice stays used up below.
    EXPECT_TRUE(ProgressSaver::Save()) << "nothing was pending";
    CurrencyController::SetBalance(3);
    // The value refused during SetBalance is still pending, so this save has something to write
    // and fails.
    EXPECT_FALSE(ProgressSaver::Save());
    EXPECT_TRUE(ProgressSaver::failing());
    EXPECT_EQ(CurrencyController::GetBalance(), 3);
    EXPECT_FALSE(ProgressSaver::TakeNotice()) << "still the same stretch";
}

TEST_F(ProgressSaverTest, TheKeeperCommitsAtStartAndWhenTheWindowLosesOrRegainsFocus) {
    LevelController::SetCurrentLevel(2);
    scene().Create("Services")->AddComponent<ProgressKeeper>();
    Frames(1);
    // The level was set before the keeper existed; the count shows a single commit up to the end
    // of its first frame.
    EXPECT_EQ(store->commits, 1);
    LevelController::SetCurrentLevel(3);
    engine.SetApplicationPaused(true);
    EXPECT_EQ(store->commits, 2);
    EXPECT_EQ(store->OnDisk("current_level"), store->GetString("current_level"));
    LevelController::SetCurrentLevel(5);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(store->commits, 3);
    // Losing focus while the store refuses ends nothing.
    store->refuse = true;
    LevelController::SetCurrentLevel(4);
    engine.SetApplicationPaused(true);
    Frames(2);
    // One attempt for the loss of focus, and the two frames after it don't try again.
    EXPECT_EQ(store->refusals, 1);
    EXPECT_EQ(LevelController::GetCurrentLevel(), 4);
}

}  // namespace
}  // namespace lumo::test
