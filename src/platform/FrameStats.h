#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/FrameSystem.h"

namespace lumo {

// The work time of every displayed frame on the real clock, kept for the --stats report at exit.
// The frame loop fills it when the engine has one; nothing in the game reads it, so real time never
// reaches play. It runs no work of its own in the frame.
class FrameStats : public FrameSystem {
public:
    struct Summary {
        size_t frames = 0;
        double medianMs = 0, p99Ms = 0, worstMs = 0;
        // When the window first showed a frame, in milliseconds from the process's start; below
        // zero when no frame was shown (headless runs).
        double firstShownMs = -1;
    };

    Phase phase() const override { return Phase::Render; }
    void OnFrame(Engine&) override {}

    void Record(double milliseconds) { samples_.push_back(milliseconds); }
    // The first frame on screen; later calls change nothing.
    void RecordFirstShown(double millisecondsSinceStart) {
        if (firstShownMs_ < 0) firstShownMs_ = millisecondsSinceStart;
    }
    size_t frames() const { return samples_.size(); }
    Summary Summarize() const;

    // The value a `fraction` (0..1) of the way up the sorted samples, between the two nearest when
    // it falls between them (so the median of an even count is the mean of the middle two); 0 with
    // no samples.
    static double Percentile(std::vector<double> samples, double fraction);
    // The process's peak resident memory so far, in megabytes (0 when the system does not say).
    static double PeakResidentMegabytes();
    // Real time since the process started (0 when the system does not say).
    static double MillisecondsSinceProcessStart();
    // The block printed at exit: frames, median, 99th and worst frame time, when the first frame was
    // shown (windows only), peak memory.
    static std::string Report(const Summary& summary, double peakMegabytes);

private:
    std::vector<double> samples_;
    double firstShownMs_ = -1;
};

}  // namespace lumo
