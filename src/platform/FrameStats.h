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
    };

    Phase phase() const override { return Phase::Render; }
    void OnFrame(Engine&) override {}

    void Record(double milliseconds) { samples_.push_back(milliseconds); }
    size_t frames() const { return samples_.size(); }
    Summary Summarize() const;

    // The value a `fraction` (0..1) of the way up the sorted samples, between the two nearest when
    // it falls between them (so the median of an even count is the mean of the middle two); 0 with
    // no samples.
    static double Percentile(std::vector<double> samples, double fraction);
    // The process's peak resident memory so far, in megabytes (0 when the system does not say).
    static double PeakResidentMegabytes();
    // The block printed at exit: frames, median, 99th and worst frame time, peak memory.
    static std::string Report(const Summary& summary, double peakMegabytes);

private:
    std::vector<double> samples_;
};

}  // namespace lumo
