#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "scenes/DialogTemplates.h"
#include "scenes/LevelDialogs.h"
#include "screens/CompleteDialog.h"
#include "screens/DialogController.h"
#include "support/ScopedPrefs.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"

namespace lumo::test {
namespace {

// The real level-end dialog in a scene of its own (no level behind it), with play frozen: all it
// shows must move on the UI's clock.
class CompleteDialogTest : public UiTest {
protected:
    ScopedPrefs prefs;
    DialogController* dialogs = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        // The count lives for the whole process: each test starts it as a fresh run of the game does.
        CompleteDialog::adsadmob = 1;
        dialogs = DialogTemplates::Install(scene());
        LevelDialogs::Install(*dialogs);
        Time::timeScale = 0.f;
        Frames(1);
    }
    void TearDown() override {
        Time::timeScale = 1.f;
        CompleteDialog::adsadmob = 1;
        CompleteDialog::showInterstitial = nullptr;
    }
    CompleteDialog* Open(bool won, int stars, int score) {
        CompleteDialog* d = CompleteDialog::Open(won, stars, score);
        EXPECT_NE(d, nullptr);
        return d;
    }
    static int ActiveStars(const CompleteDialog& d) {
        int n = 0;
        for (const Ref<GameObject>& s : d.stars) n += s && s->activeInHierarchy();
        return n;
    }
};

// The score counts up from 0 in steps of max(1, score / 52), one step every 0.03 s of unscaled time
// from 0.4 s after the dialog starts; the last step stops at the score; then the score pulses.
TEST_F(CompleteDialogTest, TheScoreCountsUpInItsStepsAndThenPulses) {
    struct Case {
        int score;
        size_t steps;
        std::vector<int> first, last;  // the first and last values shown
    } cases[] = {
        {30, 30, {1, 2, 3}, {28, 29, 30}},
        {5200, 52, {100, 200, 300}, {5000, 5100, 5200}},
        {0, 0, {}, {}},
        {51, 51, {1, 2}, {50, 51}},
        {52, 52, {1, 2}, {51, 52}},
        {53, 53, {1, 2}, {52, 53}},
        {105, 53, {2, 4}, {102, 104, 105}},
    };
    for (const Case& c : cases) {
        CompleteDialog* d = Open(true, 3, c.score);
        ASSERT_NE(d, nullptr);
        Text* text = d->scoreText.get();
        ASSERT_NE(text, nullptr);
        const double openedAt = Time::unscaledTimeAsDouble();
        std::vector<int> shown;
        std::vector<double> at;
        std::string before = text->text;
        bool pulsedEarly = false;
        for (int frame = 0; frame < 60 * 5; ++frame) {
            Frames(1);
            if (text->text != before) {
                before = text->text;
                shown.push_back(std::stoi(before));
                at.push_back(Time::unscaledTimeAsDouble());
                pulsedEarly |= d->scoreAnim->IsTriggerSet("animate");
            }
        }
        ASSERT_EQ(shown.size(), c.steps) << c.score;
        EXPECT_EQ(text->text, std::to_string(c.score)) << "it ends on the score: " << c.score;
        EXPECT_EQ(Time::timeAsDouble(), 0.0) << "play stayed frozen";
        if (!shown.empty()) {
            EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + long(c.first.size())), c.first)
                << c.score;
            EXPECT_EQ(std::vector<int>(shown.end() - long(c.last.size()), shown.end()), c.last) << c.score;
            EXPECT_GE(at.front() - openedAt, CompleteDialog::SCORE_DELAY) << c.score;
            for (size_t i = 1; i < at.size(); ++i)
                EXPECT_GE(at[i] - at[i - 1], CompleteDialog::SCORE_TICK - 1e-6) << c.score << " step " << i;
        }
        EXPECT_FALSE(pulsedEarly) << "the pulse waits for the last value: " << c.score;
        EXPECT_TRUE(d->scoreAnim->IsTriggerSet("animate")) << c.score;
        d->Close();
        Frames(30);
    }
}

// After 0.7 s a won dialog's stars get "one", "two" or "three" (three for more), and as many stars
// pop in; none for no star, and a lost level shows none at all.
TEST_F(CompleteDialogTest, TheStarsComeAfterTheirDelayAsManyAsEarned) {
    struct Case {
        bool won;
        int stars;
        const char* trigger;
        int shown;
    } cases[] = {
        {true, 0, "", 0},      {true, 1, "one", 1},   {true, 2, "two", 2},
        {true, 3, "three", 3}, {true, 4, "three", 3}, {false, 3, "", 0},
    };
    for (const Case& c : cases) {
        CompleteDialog* d = Open(c.won, c.stars, 100);
        ASSERT_NE(d, nullptr);
        Frames(int(CompleteDialog::STARS_DELAY * 60) - 2);
        EXPECT_EQ(d->starsAnim->lastTrigger(), "") << c.stars << ": not before the delay";
        EXPECT_EQ(ActiveStars(*d), 0) << c.stars;
        Frames(90);
        EXPECT_EQ(d->starsAnim->lastTrigger(), c.trigger) << c.won << " " << c.stars;
        EXPECT_EQ(ActiveStars(*d), c.shown) << c.won << " " << c.stars;
        EXPECT_EQ(d->complete->activeSelf(), c.won);
        EXPECT_EQ(d->fail->activeSelf(), !c.won);
        d->Close();
        Frames(30);
    }
}

// The back key reaches the level-end dialog and leaves it open.
TEST_F(CompleteDialogTest, TheBackKeyNeverClosesIt) {
    CompleteDialog* d = Open(false, 0, 10);
    Frames(30);
    for (int i = 0; i < 3; ++i) {
        engine.input().PushBack();
        Frames(20);
    }
    EXPECT_EQ(dialogs->current(), d);
    EXPECT_TRUE(d->IsShowing());
}

// The first level-end dialog of a run of the game brings no interstitial, the second does, and then
// every second one.
TEST_F(CompleteDialogTest, EverySecondLevelEndAsksForAnInterstitial) {
    int asked = 0;
    CompleteDialog::showInterstitial = [&] { ++asked; };
    std::vector<int> after;
    for (int i = 0; i < 5; ++i) {
        CompleteDialog* d = Open(i % 2 == 0, 1, 10);
        Frames(2);
        after.push_back(asked);
        d->Close();
        Frames(30);
    }
    EXPECT_EQ(after, (std::vector<int>{0, 1, 1, 2, 2}));
}

}  // namespace
}  // namespace lumo::test
