#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/ParallelRows.h"

namespace lumo {
namespace {

// Every row is handed out exactly once, in bands that stay inside the rows asked for, whatever the
// split; no more threads than allowed take part, and small jobs and a limit of one stay on the
// calling thread.
TEST(ParallelRowsTest, EveryRowIsDoneOnceAndSmallJobsStayOnTheCaller) {
    struct Case {
        int rows;
        long long workPerRow;
        int limit;
        bool callerOnly;
    } cases[] = {
        {1, 1, 0, true},        {7, 10, 0, true},       {1000, 1000, 1, true},
        {1000, 1000, 8, false}, {3, 1000000, 8, false}, {977, 5000, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, limit " << c.limit);
        ParallelRows::SetWorkerLimit(c.limit);
        std::vector<std::atomic<int>> visits(size_t(c.rows));
        std::mutex m;
        std::set<std::thread::id> threads;
        bool inside = true;
        ParallelRows::Run(c.rows, c.workPerRow, [&](int first, int end) {
            {
                std::lock_guard<std::mutex> lock(m);
                threads.insert(std::this_thread::get_id());
                inside = inside && first >= 0 && first < end && end <= c.rows;
            }
            for (int y = first; y < end && y < c.rows; ++y)
                if (y >= 0) ++visits[size_t(y)];
        });
        EXPECT_TRUE(inside);
        for (int y = 0; y < c.rows; ++y) EXPECT_EQ(visits[size_t(y)].load(), 1) << "row " << y;
        if (c.callerOnly) EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
        EXPECT_LE(int(threads.size()), c.limit > 0 ? c.limit : ParallelRows::Workers());
    }
    ParallelRows::SetWorkerLimit(0);
}

}  // namespace
}  // namespace lumo
