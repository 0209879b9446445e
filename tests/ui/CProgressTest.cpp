/*
 * Checks how a score bar turns a score into a fill amount, a count of reached thresholds and a set
 * of lit stars. Build() assembles the bar and runs the frame that starts it, then a test calls
 * SetCurrent() and looks at the results. Scores act at once, with no further frame. Reached
 * thresholds stay reached, so the steps of a test build on one another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/UiImage.h"
#include "support/EngineFixture.h"
#include "ui/CProgress.h"

namespace lumo::test {
namespace {

// A score bar with a 600 px fill and one hidden star per threshold, started.
class CProgressTest : public EngineTest {
protected:
    // Thresholds are fractions of maxProgress: 0.3 of 1000 is reached at 300. A negative starCount
    // means one star per threshold. It appends to `stars`, so it is meant to run once per test.
    void Build(std::vector<float> thresholds, float maxProgress, int starCount = -1) {
        GameObject* bar = scene().Create("bar");
        fill = scene().Create("fill", bar)->AddComponent<UiImage>();
        fill->size = {600.f, 40.f};
        progress = bar->AddComponent<CProgress>();
        progress->targetsPercent = thresholds;
        progress->maxProgress = maxProgress;
        progress->rectransform = fill;
        if (starCount < 0) starCount = int(thresholds.size());
        for (int i = 0; i < starCount; ++i) {
            GameObject* star = scene().Create("star" + std::to_string(i), bar);
            star->SetActive(false);
            stars.push_back(star);
            progress->stars.push_back(star);
        }
        // The bar takes its width and empties itself in this frame, so everything above has to be
        // set first.
        Frames(1);
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (GameObject* s : stars) out.push_back(s->activeSelf());
        return out;
    }

    UiImage* fill = nullptr;
    CProgress* progress = nullptr;
    std::vector<GameObject*> stars;
};

TEST_F(CProgressTest, StartTakesTheBarAndBeginsEmpty) {
    Build({0.3f, 0.6f, 0.9f}, 1000);
    EXPECT_EQ(progress->maxWidth, 600.f);
    EXPECT_EQ(fill->fillAmount, 0.f);
    EXPECT_EQ(fill->size.x, 600.f);
    EXPECT_EQ(progress->reachTargets, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(progress->Current(), 0.f);
}

TEST_F(CProgressTest, ScoresFillTheBarAndLatchStars) {
    Build({0.3f, 0.6f, 0.9f}, 1000);
    struct Step {
        float score;
        float fill;
        int reached;
        std::vector<bool> shown;
    };
    const Step steps[] = {
        {299, 0.299f, 0, {false, false, false}},
        {300, 0.3f, 1, {true, false, false}},
        {100, 0.1f, 1, {true, false, false}},  // a lower score puts no star out
        {-50, 0.f, 1, {true, false, false}},
        {950, 0.95f, 3, {true, true, true}},  // two thresholds passed at once
        {5000, 1.f, 3, {true, true, true}},   // beyond the maximum: exactly full
        {0, 0.f, 3, {true, true, true}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.score);
        progress->SetCurrent(s.score);
        // Current() keeps the raw score, even -50 or 5000; only the fill is held to 0..1.
        EXPECT_EQ(progress->Current(), s.score);
        EXPECT_FLOAT_EQ(fill->fillAmount, s.fill);
        EXPECT_EQ(progress->GetReachedTarget(), s.reached);
        EXPECT_EQ(Shown(), s.shown);
    }
}

TEST_F(CProgressTest, PastTheMaximumLightsOnlyThresholdsUpToFull) {
    Build({0.5f, 1.f, 1.2f}, 1000);
    progress->SetCurrent(999);
    EXPECT_EQ(progress->GetReachedTarget(), 1);
    // 2500 / 1000 is held to 1 before the thresholds are compared, so 1.0 is reached and 1.2 is
    // not.
    progress->SetCurrent(2500);
    EXPECT_EQ(fill->fillAmount, 1.f);
    EXPECT_EQ(progress->GetReachedTarget(), 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
}

TEST_F(CProgressTest, ZeroMaximumDrawsNothing) {
    Build({0.3f}, 0);
    // A marker value, set after start-up has emptied the bar: finding it unchanged shows that
    // SetCurrent() did not write the fill.
    fill->fillAmount = 0.42f;
    progress->SetCurrent(500);
    EXPECT_EQ(fill->fillAmount, 0.42f);
    EXPECT_EQ(progress->GetReachedTarget(), 0);
    EXPECT_EQ(Shown(), (std::vector<bool>{false}));
}

TEST_F(CProgressTest, MissingStarsAreSkippedButStillCount) {
    Build({0.2f, 0.4f, 0.6f}, 1000, 2);
    scene().Destroy(stars[0]);
    Frames(1);
    // Shown() would otherwise read the destroyed star. The bar's own list is left alone: its first
    // star is gone and its third threshold never had one.
    stars.erase(stars.begin());
    progress->SetCurrent(1000);
    EXPECT_EQ(progress->GetReachedTarget(), 3);
    EXPECT_EQ(Shown(), (std::vector<bool>{true}));
}

TEST_F(CProgressTest, ATargetScoreSetAtLevelStartScalesTheBar) {
    Build({0.5f}, 1000);
    // The maximum is read at each score, not kept from start-up: 1000 / 4000 fills a quarter, and
    // 2000 / 4000 just reaches 0.5.
    progress->maxProgress = 4000;
    progress->SetCurrent(1000);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    EXPECT_EQ(progress->GetReachedTarget(), 0);
    progress->SetCurrent(2000);
    EXPECT_EQ(progress->GetReachedTarget(), 1);
}

}  // namespace
}  // namespace lumo::test
