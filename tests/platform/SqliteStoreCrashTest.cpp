#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/SqlitePreferenceStore.h"
#include "platform/SqliteTestSupport.h"
#include "support/TempDir.h"

namespace lumo {
namespace {

// The values one step of progress writes; every key must come from the same step after a crash.
std::string Blob(int step) {
    return std::string(size_t(step * 397 % 9000), char('a' + step % 26));
}

void WriteStep(PreferenceStore& s, int step) {
    s.SetInt("step", step);
    s.SetString("blob", Blob(step));
    s.SetFloat("half", float(step) * 0.5f);
    s.SetString("key" + std::to_string(step % 50), std::to_string(step));
    if (step % 2)
        s.SetInt("odd", step);
    else
        s.DeleteKey("odd");
}

// Child: continue from what is on disk, commit one step after another, report each commit.
[[noreturn]] void WriteForever(const std::string& path, int reportFd) {
    try {
        auto store = SqlitePreferenceStore::Open(path);
        for (int step = store->GetInt("step") + 1;; ++step) {
            WriteStep(*store, step);
            store->Save();
            if (write(reportFd, &step, sizeof step) != sizeof step) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

TEST(SqliteStoreCrash, KillAtRandomMomentsKeepsEveryCommit) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    std::mt19937 rng(20240611);
    int onDisk = 0, waitedFor = 0;
    for (int trial = 0; trial < 220; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteForever(path, fds[1]);
        }
        close(fds[1]);
        // Let some commits through, then kill at a random moment: in the open, the writes or a commit.
        int reported = -1, step;
        int wantCommits = int(rng() % 4);
        for (int i = 0; i < wantCommits && read(fds[0], &step, sizeof step) == sizeof step; ++i)
            reported = step;
        usleep(rng() % 3000);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with " << WEXITSTATUS(status);
        while (read(fds[0], &step, sizeof step) == sizeof step) reported = step;
        close(fds[0]);
        waitedFor += wantCommits;

        ASSERT_EQ(test::IntegrityCheck(path), "ok");
        auto store = SqlitePreferenceStore::Open(path);
        int s = store->GetInt("step");
        // The reported commit is there; the one after it may be too, if the kill came after its
        // commit and before its report.
        int lastKnown = reported >= 0 ? reported : onDisk;
        ASSERT_TRUE(s == lastKnown || s == lastKnown + 1) << "on disk " << s << ", last commit " << lastKnown;
        if (s > 0) {
            EXPECT_TRUE(store->GetString("blob") == Blob(s));
            EXPECT_EQ(store->GetFloat("half"), float(s) * 0.5f);
            EXPECT_EQ(store->GetString("key" + std::to_string(s % 50)), std::to_string(s));
            EXPECT_EQ(store->GetInt("odd", 0), s % 2 ? s : 0);
        }
        onDisk = s;
    }
    EXPECT_GE(onDisk, waitedFor);
}

}  // namespace
}  // namespace lumo
