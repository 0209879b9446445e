/*
 * Checks how recorded frame times become percentiles, a summary and a printed report. Samples go
 * in through Record, Summarize turns them into a Summary, and the static Report formats that
 * Summary together with a memory figure passed in by the caller. Reports with frames are compared
 * whole, so a change in label, spacing or rounding fails here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/FrameStats.h"

namespace lumo::test {
namespace {

// The percentile's position in the sorted samples is fraction times (count - 1), and a position
// between two samples is interpolated: for {0, 10, 20} at 0.99 it is 1.98, giving 10 + 0.98 * 10 =
// 19.8.
TEST(FrameStats, PercentilesOfOddEvenSingleAndNoSamples) {
    std::vector<double> zeroToHundred;
    // With 101 samples, 0.99 lands on index 99 exactly, so no interpolation takes part.
    for (int i = 0; i <= 100; ++i) zeroToHundred.push_back(i);
    struct Case {
        const char* what;
        std::vector<double> samples;
        double fraction;
        double expected;
    } cases[] = {
        {"odd count: the middle one", {5, 1, 3}, 0.5, 3},
        {"even count: mean of the middle two", {4, 1, 3, 2}, 0.5, 2.5},
        {"unsorted input is sorted first", {9, 7, 8, 1, 2}, 0.5, 7},
        {"99th of 101: one below the top", zeroToHundred, 0.99, 99},
        {"99th of 3: between the last two", {0, 10, 20}, 0.99, 19.8},
        {"the top is the worst", {2, 6, 4}, 1.0, 6},
        {"the bottom is the best", {2, 6, 4}, 0.0, 2},
        {"one frame: it is every percentile", {7.5}, 0.99, 7.5},
        {"one frame, median", {7.5}, 0.5, 7.5},
        {"no frames", {}, 0.5, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FrameStats::Percentile(c.samples, c.fraction), c.expected, 1e-9) << c.what;
}

TEST(FrameStats, SummaryAndReport) {
    FrameStats stats;
    EXPECT_EQ(stats.Summarize().frames, 0u);
    const std::string none = FrameStats::Report(stats.Summarize(), 12.5);
    EXPECT_NE(none.find("frames        0\n"), std::string::npos) << none;
    EXPECT_EQ(none.find(" ms"), std::string::npos) << "no frame times without frames: " << none;

    for (double ms : {3.0, 1.0, 40.0, 2.0}) stats.Record(ms);
    const FrameStats::Summary s = stats.Summarize();
    EXPECT_EQ(s.frames, 4u);
    EXPECT_DOUBLE_EQ(s.medianMs, 2.5);
    // Position 0.99 * 3 = 2.97 lies between 3 and 40, so the result is 3% of their gap of 37 short
    // of 40: 38.89.
    EXPECT_NEAR(s.p99Ms, 40.0 - 0.03 * 37.0, 1e-9);
    EXPECT_DOUBLE_EQ(s.worstMs, 40.0);
    EXPECT_EQ(FrameStats::Report(s, 48.25),
              "lumo stats\n"
              "  frames        4\n"
              "  median frame  2.500 ms\n"
              "  99th frame    38.890 ms\n"
              "  worst frame   40.000 ms\n"
              "  peak memory   48.2 MB\n");
    EXPECT_GT(FrameStats::PeakResidentMegabytes(), 1.0) << "a running test holds more than a megabyte";
}

// A window's report says when its first frame was shown; the first one recorded is kept.
TEST(FrameStats, TheFirstFrameShownIsReportedOnceAndOnlyWhenThereWasOne) {
    FrameStats stats;
    stats.Record(2.0);
    // A negative value marks that no first frame was recorded; frame times alone do not set it.
    EXPECT_LT(stats.Summarize().firstShownMs, 0) << "headless: nothing was shown";
    stats.RecordFirstShown(93.4);
    stats.RecordFirstShown(400.0);
    EXPECT_DOUBLE_EQ(stats.Summarize().firstShownMs, 93.4);
    // The summary keeps 93.4, but the report prints whole milliseconds.
    EXPECT_EQ(FrameStats::Report(stats.Summarize(), 30.0),
              "lumo stats\n"
              "  frames        1\n"
              "  median frame  2.000 ms\n"
              "  99th frame    2.000 ms\n"
              "  worst frame   2.000 ms\n"
              "  first frame   93 ms after start\n"
              "  peak memory   30.0 MB\n");
    // Counted from this process's start, not the machine's.
    const double since = FrameStats::MillisecondsSinceProcessStart();
    EXPECT_GT(since, 0.0);
    EXPECT_LT(since, 24 * 3600 * 1000.0);
}

}  // namespace
}  // namespace lumo::test
