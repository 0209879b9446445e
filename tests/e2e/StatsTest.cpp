/*
 * Runs the game binary headless twice, with and without the stats option, and checks what lands on
 * each output stream. The helper sends standard error to a file in a temporary folder and hands it
 * back beside the captured output, so the report and the result line can be judged apart.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "RunProcess.h"
#include "support/TempDir.h"

namespace lumo::test {
namespace {

struct Streams {
    int exitCode;
    std::string out, err;
};

// A headless home-scene run, its standard output and standard error kept apart.
Streams RunHeadless(const std::string& args) {
    TempDir dir;
    const std::string errFile = dir.File("stderr.txt");
    // The braces keep the inner redirection: RunProcess would fold standard error into the output.
    ProcessResult r = RunProcess("{ env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " +
                                 Quote(LUMO_BINARY) + " --headless " + args + " 2>" + Quote(errFile) + "; }");
    return {r.exitCode, r.output, ReadBytes(errFile)};
}

TEST(Stats, TheOptionPrintsOneBlockOnStandardErrorAndNothingWithoutIt) {
    const Streams with = RunHeadless("--frames 30 --stats");
    ASSERT_EQ(with.exitCode, 0) << with.err;
    // The frame count is literal because the run asks for 30; the timings vary, so only their
    // number of decimals is pinned.
    const std::regex block(
        "lumo stats\n"
        "  frames        30\n"
        "  median frame  [0-9]+\\.[0-9]{3} ms\n"
        "  99th frame    [0-9]+\\.[0-9]{3} ms\n"
        "  worst frame   [0-9]+\\.[0-9]{3} ms\n"
        "  peak memory   [0-9]+\\.[0-9] MB\n");
    EXPECT_TRUE(std::regex_search(with.err, block)) << with.err;
    EXPECT_EQ(with.out, "ran 30 frames of the home scene\n") << "standard output keeps only the result";

    const Streams without = RunHeadless("--frames 30");
    ASSERT_EQ(without.exitCode, 0) << without.err;
    EXPECT_EQ(without.err.find("lumo stats"), std::string::npos) << without.err;
    // The result line itself says "frames", so this also shows that it did not stray onto standard
    // error.
    EXPECT_EQ(without.err.find("frame"), std::string::npos) << without.err;
    EXPECT_EQ(without.out, with.out);
}

}  // namespace
}  // namespace lumo::test
