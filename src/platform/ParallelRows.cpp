#include "platform/ParallelRows.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace lumo {

namespace {

constexpr int kMostWorkers = 8;
// Below this much work (pixels times samples) a thread costs more than it saves.
constexpr long long kWorkPerWorker = 10000;

int g_limit = 0;

int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

int ParallelRows::Workers() {
    static const int cores = std::min(UsableCores(), kMostWorkers);
    return g_limit > 0 ? std::min(g_limit, kMostWorkers) : cores;
}

void ParallelRows::SetWorkerLimit(int workers) {
    g_limit = std::max(workers, 0);
}

void ParallelRows::Run(int rows, long long workPerRow, const Band& band) {
    if (rows <= 0) return;
    const long long total = std::max(workPerRow, 1LL) * rows;
    const int workers = int(std::clamp<long long>(total / kWorkPerWorker, 1, std::min(Workers(), rows)));
    if (workers == 1) {
        band(0, rows);
        return;
    }
    // Pictures are busier in some rows than others: hand out small pieces as workers come free.
    const int pieces = std::min(rows, workers * 4);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < pieces; i = next++)
            band(int(static_cast<long long>(rows) * i / pieces),
                 int(static_cast<long long>(rows) * (i + 1) / pieces));
    };
    std::vector<std::thread> threads;
    threads.reserve(size_t(workers - 1));
    for (int i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
}

}  // namespace lumo
