/*
 * Condenses recorded frame times into a median, a 99th percentile and a worst value, and formats
 * them as a short text report. It also asks Linux for the process's peak memory and its age; both
 * give 0 when the system does not answer. Report works only from its arguments, so the caller
 * gathers the figures first.
 */
#include "platform/FrameStats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace lumo {

// Sorts its own copy, so the caller's samples keep their order, and interpolates between the two
// nearest. For 10, 20, 30, 40 and fraction 0.5 the position is 1.5, which gives 25.
double FrameStats::Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const double at = std::clamp(fraction, 0.0, 1.0) * double(samples.size() - 1);
    const size_t below = size_t(std::floor(at));
    // At fraction 1 `below` is already the last sample, so this stops at the end.
    const size_t above = std::min(below + 1, samples.size() - 1);
    return samples[below] + (samples[above] - samples[below]) * (at - double(below));
}

FrameStats::Summary FrameStats::Summarize() const {
    Summary s;
    s.frames = samples_.size();
    s.firstShownMs = firstShownMs_;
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

double FrameStats::MillisecondsSinceProcessStart() {
    // The start time is the 22nd field of the process's stat line, in clock ticks since boot; the
    // command name before it is in brackets and may hold spaces.
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return 0;
    // The last bracket is the one to find, since the command name may itself contain ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    // Skips the bracket and the space after it, which leaves field 3 first; the loop therefore
    // counts from 3.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field)) return 0;
    const double ticks = std::strtod(field.c_str(), nullptr);
    const long perSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
    // CLOCK_BOOTTIME counts from boot, as the start ticks do, so the two can be subtracted. With
    // 100 ticks a second, a start at tick 5000 and 50,250 ms since boot give 250 ms.
    const double sinceBoot = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    return std::max(0.0, sinceBoot - ticks * 1000.0 / double(perSecond));
}

std::string FrameStats::Report(const Summary& summary, double peakMegabytes) {
    char text[512];
    if (summary.frames == 0) {
        std::snprintf(text, sizeof text,
                      "lumo stats\n"
                      "  frames        0\n");
    } else {
        std::snprintf(text, sizeof text,
                      "lumo stats\n"
                      "  frames        %zu\n"
                      "  median frame  %.3f ms\n"
                      "  99th frame    %.3f ms\n"
                      "  worst frame   %.3f ms\n",
                      summary.frames, summary.medianMs, summary.p99Ms, summary.worstMs);
    }
    // Copied out now, because the lines below reuse the buffer.
    std::string out = text;
    // A negative time leaves the line out.
    if (summary.firstShownMs >= 0) {
        std::snprintf(text, sizeof text, "  first frame   %.0f ms after start\n", summary.firstShownMs);
        out += text;
    }
    std::snprintf(text, sizeof text, "  peak memory   %.1f MB\n", peakMegabytes);
    return out + text;
}

}  // namespace lumo
