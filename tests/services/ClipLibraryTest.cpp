/*
 * Checks the clips that ClipLibrary hands out by reading their samples directly. Effects() gathers
 * the effect clips and the button click, and Measure() reduces a clip's samples to a few numbers
 * that the tests hold against fixed limits. Effects must be short, quiet at both ends and
 * different from one another, while tracks must be longer and join end to start without a jump.
 * The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "services/ClipLibrary.h"

namespace lumo::test {
namespace {

struct Stats {
    float peak = 0, rms = 0, mean = 0;
    bool finite = true;
};

// Sums in double because a track lasts many seconds and small samples would be lost in a float
// total. A NaN never raises `peak`, since std::max keeps the old value, so `finite` has to report
// it. An empty list leaves the zeros in place; {0.5, -0.5} gives peak 0.5, mean 0 and rms 0.5.
Stats Measure(const std::vector<float>& s) {
    Stats st;
    double sum = 0, sq = 0;
    for (float x : s) {
        st.finite = st.finite && std::isfinite(x);
        st.peak = std::max(st.peak, std::abs(x));
        sum += x;
        sq += double(x) * x;
    }
    if (!s.empty()) {
        st.mean = float(sum / double(s.size()));
        st.rms = float(std::sqrt(sq / double(s.size())));
    }
    return st;
}

// Position i holds Sound::Others(i) and the button comes last; the distinctness test relies on
// this order.
std::vector<AudioClipPtr> Effects() {
    std::vector<AudioClipPtr> out;
    for (int i = 0; i < Sound::kOthersCount; ++i) out.push_back(ClipLibrary::Effect(Sound::Others(i)));
    out.push_back(ClipLibrary::Button(Sound::Button::Default));
    return out;
}

TEST(ClipLibraryTest, EveryEffectIsShortAudibleUnclippedAndStartsAndEndsQuietly) {
    for (const AudioClipPtr& clip : Effects()) {
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name());
        const auto& s = clip->samples();
        EXPECT_EQ(s.size(), clip->frames());
        EXPECT_GT(clip->length(), 0.03);
        EXPECT_LT(clip->length(), 2.5);
        Stats st = Measure(s);
        EXPECT_TRUE(st.finite);
        EXPECT_GE(st.peak, 0.3f);
        EXPECT_LE(st.peak, 0.95f);
        EXPECT_GE(st.rms, 0.02f);
        EXPECT_LT(std::abs(st.mean), 0.02f);
        EXPECT_LT(std::abs(s.front()), 0.02f);
        EXPECT_LT(std::abs(s.back()), 0.02f);
    }
}

TEST(ClipLibraryTest, EffectsAreDistinctAndTheSameObjectEveryTime) {
    auto clips = Effects();
    for (size_t a = 0; a < clips.size(); ++a) {
        EXPECT_EQ(clips[a], a < size_t(Sound::kOthersCount) ? ClipLibrary::Effect(Sound::Others(a))
                                                            : ClipLibrary::Button(Sound::Button::Default));
        for (size_t b = a + 1; b < clips.size(); ++b) {
            const auto &x = clips[a]->samples(), &y = clips[b]->samples();
            // Clips of different length already count as distinct, and the loop below needs equal
            // sizes to index both.
            if (x.size() != y.size()) continue;
            float diff = 0;
            for (size_t i = 0; i < x.size(); ++i) diff = std::max(diff, std::abs(x[i] - y[i]));
            EXPECT_GT(diff, 0.05f) << clips[a]->name() << " sounds like " << clips[b]->name();
        }
    }
    // One past the last effect and -1 must both give null.
    EXPECT_EQ(ClipLibrary::Effect(Sound::Others(Sound::kOthersCount)), nullptr);
    EXPECT_EQ(ClipLibrary::Effect(Sound::Others(-1)), nullptr);
}

TEST(ClipLibraryTest, EveryTrackIsAnAudibleUnclippedSeamlessLoop) {
    EXPECT_EQ(ClipLibrary::Track(Music::Type::None), nullptr);
    for (int t = 1; t < Music::kTypeCount; ++t) {
        AudioClipPtr clip = ClipLibrary::Track(Music::Type(t));
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name());
        EXPECT_GT(clip->length(), 8.0);
        EXPECT_LT(clip->length(), 40.0);
        const auto& s = clip->samples();
        Stats st = Measure(s);
        EXPECT_TRUE(st.finite);
        EXPECT_LE(st.peak, 0.95f);
        EXPECT_GE(st.rms, 0.05f);
        EXPECT_LT(std::abs(st.mean), 0.01f);

        // Looping joins the last sample to the first: that step must look like the steps around
        // it, not like a click (sound cut at the end, or missing at the start).
        size_t n = s.size();
        float around = 0;
        // Takes the largest of eight steps at each end. If that is 0.01, the seam may jump by at
        // most 0.03.
        for (size_t i = 1; i <= 8; ++i)
            around = std::max({around, std::abs(s[i] - s[i - 1]), std::abs(s[n - i] - s[n - i - 1])});
        EXPECT_LE(std::abs(s.front() - s.back()), 3.f * around);
    }
}

}  // namespace
}  // namespace lumo::test
