/*
 * Pins the rules for stored progress: defaults, encryption, wins, currency, booster stock,
 * attempts and the rating time. Most tests work through tables, setting a starting state, making
 * one call and reading back the value along with the events or saves it caused. The fixture gives
 * each test an empty store but listens on static events shared by the whole process, so it has to
 * unsubscribe again. The ball type test at the end needs neither and stands outside the fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/PreferenceStore.h"
#include "progress/CPlayerPrefs.h"
#include "progress/CurrencyController.h"
#include "progress/LevelController.h"
#include "progress/PrefKeys.h"
#include "progress/Utils.h"
#include "support/ScopedPrefs.h"
#include "util/CUtils.h"

namespace lumo::test {
namespace {

using Korvane::Utils;

// An empty store and the static events' handlers recorded in order as text ("changed", "increased 5",
// "booster 3"), removed again afterwards.
class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() {
        // A braced list is evaluated left to right, so the ids land in the order the destructor
        // uses: balance, increase, booster.
        subs_ = {CurrencyController::onBalanceChanged.Add([this] { events.push_back("changed"); }),
                 CurrencyController::onBallanceIncreased.Add(
                     [this](int v) { events.push_back("increased " + std::to_string(v)); }),
                 Utils::onBoosterNumberChanged.Add(
                     [this](int id) { events.push_back("booster " + std::to_string(id)); })};
    }
    ~ProgressTest() override {
        // The handlers hold `this` and the events are static; one left behind would write into a
        // destroyed fixture during a later test.
        CurrencyController::onBalanceChanged.Remove(subs_[0]);
        CurrencyController::onBallanceIncreased.Remove(subs_[1]);
        Utils::onBoosterNumberChanged.Remove(subs_[2]);
    }

    ScopedPrefs prefs;
    std::vector<std::string> events;

private:
    std::vector<uint64_t> subs_;
};

TEST_F(ProgressTest, FreshInstallDefaults) {
    EXPECT_EQ(CurrencyController::GetBalance(), 10);
    EXPECT_EQ(LevelController::GetCurrentLevel(), 1);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 1);
    for (int booster = 0; booster < 5; ++booster) EXPECT_EQ(Utils::GetBoosterNumber(booster), 2) << booster;
    // The second argument is what a level without a stored star count answers, so the same level
    // gives 1 and then 0.
    EXPECT_EQ(LevelController::GetNumStar(7, 1), 1);
    EXPECT_EQ(LevelController::GetNumStar(7, 0), 0);
    EXPECT_EQ(Utils::GetNumAttempts(7), 0);
    EXPECT_EQ(Utils::GetAskRateTime(), 0.0);
    EXPECT_EQ(CurrencyController::CURRENCY, PrefKeys::CURRENCY);
    // A getter that stored its default would make later reads look like real progress, so the
    // store must still be empty.
    EXPECT_EQ(prefs.store().size(), 0u) << "reading defaults wrote something";
}

TEST_F(ProgressTest, ValuesAreStoredEncryptedUnderTheirKeys) {
    CurrencyController::SetBalance(1234);
    LevelController::SetCurrentLevel(4);
    LevelController::SetUnlockLevel(5);
    LevelController::SetNumStar(4, 3);
    Utils::SetBoosterNumber(3, 9);
    Utils::IncreaseNumAttempts(4);
    // Written out as literal text on purpose: these names are the format of saved games, and a
    // renamed key would lose the player's value.
    const std::pair<std::string, int> stored[] = {{"coins", 1234},         {"current_level", 4},
                                                  {"unlocked_level", 5},   {"num_star_level_4", 3},
                                                  {"booster_3_number", 9}, {"num_attempt_level_4", 1}};
    for (auto& [key, value] : stored) {
        SCOPED_TRACE(key);
        // The marker tells a missing key from an encrypted one; without it an absent value would
        // also pass as "not in the clear".
        const std::string raw = PreferenceStore::Current().GetString(key, "<absent>");
        EXPECT_NE(raw, "<absent>");
        EXPECT_NE(raw, std::to_string(value)) << "stored in the clear";
        EXPECT_EQ(CPlayerPrefs::GetInt(key, -1), value);
    }
}

TEST_F(ProgressTest, WinRule) {
    struct Case {
        const char* name;
        int unlockBefore;
        // A stored 0 is a real result, so "never won" needs a value of its own and leaves the key
        // absent.
        int starsBefore;  // -1: never won
        int level, stars;
        int unlockAfter, starsAfter;
    };
    // The mark moves only when the level won is the mark itself: level 3 at mark 3 gives 4, level
    // 3 at mark 5 leaves 5. Stars keep the larger count, so 3 before and 2 now stays 3. At INT_MAX
    // adding one would overflow, so the mark holds.
    const Case cases[] = {
        {"first win of the newest level", 3, -1, 3, 2, 4, 2},
        {"fewer stars than before keep the best", 5, 3, 3, 2, 5, 3},
        {"more stars than before replace it", 5, 1, 3, 3, 5, 3},
        {"a win below the mark leaves it", 5, 2, 2, 3, 5, 3},
        {"no threshold reached stores 0 stars", 1, -1, 1, 0, 2, 0},
        {"the newest level again after a loss of stars", 4, 2, 4, 1, 5, 2},
        {"past the last level the mark stands one beyond", 100, -1, 100, 3, 101, 3},
        {"the mark at the int maximum stays there", INT_MAX, -1, INT_MAX, 2, INT_MAX, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases use level 3, so stars left by one would become the "before" of the next.
        CPlayerPrefs::DeleteAll();
        LevelController::SetUnlockLevel(c.unlockBefore);
        if (c.starsBefore >= 0) LevelController::SetNumStar(c.level, c.starsBefore);
        LevelController::RecordWin(c.level, c.stars);
        EXPECT_EQ(LevelController::GetUnlockLevel(), c.unlockAfter);
        // The map asks with a default of 1: a stored 0 must win over that default.
        EXPECT_EQ(LevelController::GetNumStar(c.level, 1), c.starsAfter);
    }
    // Replaying level 1 at every later mark never moves the mark.
    CPlayerPrefs::DeleteAll();
    // Each win is at the current mark, which goes 1, 2, 3, 4; the two replays below it then change
    // only stars.
    for (int level = 1; level <= 3; ++level) LevelController::RecordWin(level, 1);
    LevelController::RecordWin(1, 3);
    LevelController::RecordWin(2, 3);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 4);
}

TEST_F(ProgressTest, CreditAndDebit) {
    struct Case {
        const char* name;
        int balance;
        bool credit;  // else debit
        int amount;
        // Credits return nothing and carry true here, because the save check below reads this
        // field as "the balance was written".
        bool result;  // of a debit
        int after;
        std::vector<std::string> events;
    };
    // A debit passes when the amount is at most the balance, so 10 from 10 works and 10 from 9
    // changes nothing. A debit of 0 still saves and raises "changed". At the top the sum is held,
    // not wrapped: INT_MAX - 1 plus 5 gives INT_MAX, yet the event reports the 5 asked for, not
    // the 1 gained. A negative debit adds to the balance without raising "increased".
    const Case cases[] = {
        {"debit exactly the balance", 10, false, 10, true, 0, {"changed"}},
        {"debit one more than the balance", 9, false, 10, false, 9, {}},
        {"debit from nothing", 0, false, 1, false, 0, {}},
        {"debit of 0", 0, false, 0, true, 0, {"changed"}},
        {"debit part", 25, false, 6, true, 19, {"changed"}},
        {"credit", 10, true, 7, true, 17, {"changed", "increased 7"}},
        {"negative credit", 10, true, -4, true, 6, {"changed", "increased -4"}},
        {"credit beyond the int range holds at the top",
         INT_MAX - 1,
         true,
         5,
         true,
         INT_MAX,
         {"changed", "increased 5"}},
        {"a negative debit adds", 5, false, -3, true, 8, {"changed"}},
        {"a negative debit holds at the top", INT_MAX, false, INT_MIN, true, INT_MAX, {"changed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrencyController::SetBalance(c.balance);
        // The events and the save count both start after SetBalance, so only the credit or debit
        // under test is measured.
        events.clear();
        const int savesBefore = prefs.store().saveCount();
        if (c.credit) {
            CurrencyController::CreditBalance(c.amount);
        } else {
            EXPECT_EQ(CurrencyController::DebitBalance(c.amount), c.result);
        }
        EXPECT_EQ(CurrencyController::GetBalance(), c.after);
        EXPECT_EQ(events, c.events);
        // Every change of the balance is on disk before anyone hears of it.
        EXPECT_EQ(prefs.store().saveCount() - savesBefore, c.result ? 1 : 0);
    }
}

// The handler reads the balance itself, so the new value must be in place before the event is
// raised: 10 + 5 = 15, then 15 - 15 = 0. The refused debit of 1 adds no third entry.
TEST_F(ProgressTest, HandlersSeeTheNewBalance) {
    std::vector<int> seen;
    auto a =
        CurrencyController::onBalanceChanged.Add([&] { seen.push_back(CurrencyController::GetBalance()); });
    CurrencyController::CreditBalance(5);
    EXPECT_TRUE(CurrencyController::DebitBalance(15));
    EXPECT_FALSE(CurrencyController::DebitBalance(1));
    // The handler refers to the local `seen`, so it must be gone before this function returns.
    CurrencyController::onBalanceChanged.Remove(a);
    EXPECT_EQ(seen, (std::vector<int>{15, 0}));
}

TEST_F(ProgressTest, BoosterStock) {
    struct Step {
        int booster, delta;
        int after;
    };
    // Each starts from the default stock of 2; no bound is applied in either direction.
    const Step steps[] = {{1, -1, 1}, {1, -1, 0}, {1, -1, -1}, {4, 5, 7}, {0, 0, 2}, {2, INT_MAX, INT_MAX}};
    std::vector<std::string> expected;
    for (const Step& s : steps) {
        Utils::ChangeBoosterNumber(s.booster, s.delta);
        EXPECT_EQ(Utils::GetBoosterNumber(s.booster), s.after) << s.booster << " " << s.delta;
        // Each step raises one event, even the change of 0.
        expected.push_back("booster " + std::to_string(s.booster));
    }
    EXPECT_EQ(events, expected);
    EXPECT_EQ(Utils::GetBoosterNumber(3), 2) << "another booster's stock moved";
    // Setting the count directly raises nothing.
    events.clear();
    Utils::SetBoosterNumber(3, 8);
    EXPECT_EQ(Utils::GetBoosterNumber(3), 8);
    EXPECT_TRUE(events.empty());
}

// Levels 2, 12 and 1 share digits, so a key built or matched loosely would mix their counts.
TEST_F(ProgressTest, AttemptsCountPerLevel) {
    for (int i = 0; i < 3; ++i) Utils::IncreaseNumAttempts(2);
    Utils::IncreaseNumAttempts(12);
    EXPECT_EQ(Utils::GetNumAttempts(2), 3);
    EXPECT_EQ(Utils::GetNumAttempts(12), 1);
    EXPECT_EQ(Utils::GetNumAttempts(1), 0);
}

TEST_F(ProgressTest, AskRateTimeIsALocalClockReadingStoredPlain) {
    // The exact time can't be known, so readings before and after enclose it.
    const double before = CUtils::GetCurrentTime();
    Utils::SetAskRateTime();
    const double after = CUtils::GetCurrentTime();
    const double stored = Utils::GetAskRateTime();
    EXPECT_GE(stored, before);
    EXPECT_LE(stored, after);
    // Plain text that reads back to the identical double.
    const std::string raw = PreferenceStore::Current().GetString(Utils::ASK_RATE_TIME);
    // Compared exactly, not within a tolerance: the stored text must carry enough digits to give
    // back the same double.
    EXPECT_EQ(CPlayerPrefs::StringToDouble(raw), stored) << raw;
}

TEST(BallTypesTest, NormalAndSpecial) {
    // By Sphere::Type value: Sphere1..5, Pusher, MultiColor, Bomb, WillExplode, Trace, Color, Hidden,
    // Black, Convat, BanhSet; then values outside the enumeration.
    const std::vector<std::pair<bool, bool>> expected = {
        {true, false},  {true, false}, {true, false},  {true, false},  {true, false},
        {false, false}, {false, true}, {false, true},  {false, false}, {false, false},
        {false, true},  {false, true}, {false, false}, {false, false}, {false, false}};
    // The index is the type value, so the table depends on the order of the enumeration; a type
    // inserted in the middle shifts every later row.
    for (int t = 0; t < int(expected.size()); ++t) {
        EXPECT_EQ(Utils::IsNormalBall(t), expected[size_t(t)].first) << t;
        EXPECT_EQ(Utils::IsSpecialBall(t), expected[size_t(t)].second) << t;
    }
    // One below the first value, one past the last of the 15 rows, and one far outside: each must
    // be neither normal nor special.
    for (int t : {-1, 15, 1000}) EXPECT_FALSE(Utils::IsNormalBall(t) || Utils::IsSpecialBall(t)) << t;
}

}  // namespace
}  // namespace lumo::test
