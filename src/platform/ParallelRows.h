#pragma once
#include <functional>

namespace lumo {

// Splits the rows of a picture between worker threads, for work where every row stands alone (each
// row's result is the same whichever thread makes it). The caller waits until all rows are done.
class ParallelRows {
public:
    using Band = std::function<void(int firstRow, int endRow)>;

    // Runs band over [0, rows) in contiguous pieces; small jobs stay on the calling thread.
    static void Run(int rows, long long workPerRow, const Band& band);
    // The workers a job may use: the cores this process may run on, at most a handful; set to 1 to
    // keep everything on the calling thread (0 goes back to the default).
    static int Workers();
    static void SetWorkerLimit(int workers);
};

}  // namespace lumo
