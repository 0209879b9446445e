/*
 * Checks the development options twice: first in process, by applying a set of options to a
 * prepared store and comparing the returned lines with the values left behind, then from outside,
 * by starting the game binary with command line options. The second test has only the exit status
 * and printed text to go by, so its steps share one data directory and each "were" value proves
 * what an earlier process left on disk.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "progress/CPlayerPrefs.h"
#include "progress/CurrencyController.h"
#include "progress/DevelopmentOnly.h"
#include "progress/LevelController.h"
#include "progress/Utils.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"

namespace lumo::test {
namespace {

TEST(DevelopmentOnlyTest, ActionsRunInOrderAndSayWhatTheyDid) {
    struct Case {
        const char* name;
        DevelopmentOnly options;
        int balance, unlock, boosters;
        std::vector<std::string> lines;
    };
    // Each case starts from a store holding 50 rubies, level 4 unlocked and 5 Bomb boosters.
    const Case cases[] = {
        {"nothing chosen", {}, 50, 4, 5, {}},
        {"rubies", {.setRuby = true, .ruby = 999}, 999, 4, 5, {"Rubies set to 999 (were 50)."}},
        {"unlock mark",
         {.setUnlockLevel = true, .unlockLevel = 12},
         50,
         12,
         5,
         {"Unlocked up to level 12 (was 4)."}},
        {"clear", {.clearAllPrefs = true}, 10, 1, 2, {"Cleared all stored values."}},
        {"clear, then set",
         {.clearAllPrefs = true, .setRuby = true, .ruby = 3, .setUnlockLevel = true, .unlockLevel = 2},
         3,
         2,
         2,
         {"Cleared all stored values.", "Rubies set to 3 (were 10).", "Unlocked up to level 2 (was 1)."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedPrefs prefs;
        CurrencyController::SetBalance(50);
        LevelController::SetUnlockLevel(4);
        Korvane::Utils::SetBoosterNumber(1, 5);
        // Read after the three setters, so that saves made while preparing the store don't count
        // as a flush by Apply.
        const int saves = prefs.store().saveCount();
        EXPECT_EQ(c.options.any(), !c.lines.empty());
        EXPECT_EQ(c.options.Apply(), c.lines);
        EXPECT_EQ(CurrencyController::GetBalance(), c.balance);
        EXPECT_EQ(LevelController::GetUnlockLevel(), c.unlock);
        EXPECT_EQ(Korvane::Utils::GetBoosterNumber(1), c.boosters);
        // Some save must follow the preparation, but how many is left open; with nothing chosen
        // the count isn't checked.
        if (!c.lines.empty()) EXPECT_GT(prefs.store().saveCount(), saves) << "not flushed";
    }
}

// Runs the game binary with `args` (no shell), returning its exit status and standard output.
std::pair<int, std::string> RunLumo(std::vector<std::string> args) {
    int out[2];
    // No pipe gives status -1, which no step accepts as success.
    if (pipe(out) != 0) return {-1, ""};
    pid_t pid = fork();
    if (pid == 0) {
        // Only standard output goes into the pipe; standard error stays with the test's own, so
        // messages there never reach the compared text.
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        // The array borrows its pointers from `args`, which is held by value and outlives the
        // execv call; execv needs the closing null pointer to find the end.
        std::vector<char*> argv{const_cast<char*>(LUMO_BINARY)};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(LUMO_BINARY, argv.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers or
        // flushing the stream buffers copied from the test process.
        _exit(127);
    }
    // The parent must give up its write end, or the read loop below would never see the end of the
    // output.
    close(out[1]);
    std::string text;
    char buf[512];
    // The pipe is drained before waiting: a child blocked on a full pipe could not exit, and
    // waitpid would hang.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and is reported as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

TEST(DevelopmentOnlyTest, CommandLineOptionsChangeTheStoreOnDisk) {
    TempDir dir;
    const std::string data = dir.File("data");
    struct Step {
        std::vector<std::string> args;
        bool ok;  // exit status 0
        std::string out;
    };
    // Order matters. The mark of 9 survives the refused 0, hence "was 9" in the next step, and
    // after clearing, the rubies read 10 again, not 5.
    const Step steps[] = {
        {{"--set-ruby", "77"}, true, "Rubies set to 77 (were 10).\n"},
        {{"--set-ruby", "5", "--set-unlock-level", "9"},
         true,
         "Rubies set to 5 (were 77).\nUnlocked up to level 9 (was 1).\n"},
        {{"--set-unlock-level", "0"}, false, ""},  // refused by the option check; nothing changes
        {{"--set-unlock-level", "4"}, true, "Unlocked up to level 4 (was 9).\n"},
        {{"--clear-prefs"}, true, "Cleared all stored values.\n"},
        {{"--set-ruby", "1"}, true, "Rubies set to 1 (were 10).\n"},
    };
    for (const Step& s : steps) {
        std::vector<std::string> args = s.args;
        // Put in front, so args[2] is the step's own first option and can name it in the trace.
        args.insert(args.begin(), {"--data-dir", data});
        SCOPED_TRACE(args[2]);
        auto [status, out] = RunLumo(args);
        EXPECT_EQ(status == 0, s.ok) << status;
        EXPECT_EQ(out, s.out);
    }
}

}  // namespace
}  // namespace lumo::test
