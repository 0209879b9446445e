#include "platform/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lumo {

double FrameStats::Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const double at = std::clamp(fraction, 0.0, 1.0) * double(samples.size() - 1);
    const size_t below = size_t(std::floor(at));
    const size_t above = std::min(below + 1, samples.size() - 1);
    return samples[below] + (samples[above] - samples[below]) * (at - double(below));
}

FrameStats::Summary FrameStats::Summarize() const {
    Summary s;
    s.frames = samples_.size();
    if (samples_.empty()) return s;
    s.medianMs = Percentile(samples_, 0.5);
    s.p99Ms = Percentile(samples_, 0.99);
    s.worstMs = *std::max_element(samples_.begin(), samples_.end());
    return s;
}

double FrameStats::PeakResidentMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::string FrameStats::Report(const Summary& summary, double peakMegabytes) {
    char text[512];
    if (summary.frames == 0) {
        std::snprintf(text, sizeof text,
                      "lumo stats\n"
                      "  frames        0\n"
                      "  peak memory   %.1f MB\n",
                      peakMegabytes);
    } else {
        std::snprintf(text, sizeof text,
                      "lumo stats\n"
                      "  frames        %zu\n"
                      "  median frame  %.3f ms\n"
                      "  99th frame    %.3f ms\n"
                      "  worst frame   %.3f ms\n"
                      "  peak memory   %.1f MB\n",
                      summary.frames, summary.medianMs, summary.p99Ms, summary.worstMs, peakMegabytes);
    }
    return text;
}

}  // namespace lumo
