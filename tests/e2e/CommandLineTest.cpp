/*
 * Runs the built game binary as a separate process and judges it from outside, by exit code,
 * printed text and the files it leaves behind. The tests go through one helper that hides the
 * display and silences audio, then look for fragments of the expected message in the captured
 * output. Refused options, seed limits, headless runs, scene and dialog options and screenshots
 * are covered in turn. The runs share no state except the file system, so tests that check a file
 * first make sure that it is not there yet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "platform/ImageFile.h"
#include "support/TempDir.h"

namespace lumo::test {
namespace {

// Every run here has no display at all.
ProcessResult Lumo(const std::string& args) {
    // The arguments are pasted in as they are, so one string can carry several options and ''
    // reaches the program as an empty argument. A path has to go through Quote before it gets
    // here, or a space in it would split it in two.
    return RunProcess("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + Quote(LUMO_BINARY) + " " +
                      args);
}

// A refused command line says why, exits non-zero and leaves the progress folder untouched.
TEST(CommandLine, BadOptionsAreRefusedWithAMessageAndNothingIsStored) {
    TempDir scripts;
    WriteBytes(scripts.File("backwards.txt"), "1 press 540 900\n0.5 release 540 900\n");
    struct Case {
        std::string args;
        std::string says;
    } cases[] = {
        {"--no-such-option", "--no-such-option"},
        {"--frames", "--frames"},
        {"--frames many", "many"},
        {"--frames -3", "--frames: must be 0 or more"},
        {"--at 2", "--screenshot"},
        {"--screenshot x.png --at -1", "--at"},
        {"--screenshot x.png --at nan", "--at"},
        {"--screenshot x.png --at 1e9", "--at"},
        {"--screenshot x.png --frames 3", "excludes"},
        {"--screenshot ''", "--screenshot: needs a file name"},
        {"--screenshot x.png --window-size 0x100", "--window-size: must be WIDTHxHEIGHT"},
        {"--screenshot x.png --window-size 1440", "--window-size: must be WIDTHxHEIGHT"},
        {"--screenshot x.png --window-size 1440x1920x2", "--window-size: must be WIDTHxHEIGHT"},
        {"--screenshot x.png --window-size 99999x99999", "--window-size: must be WIDTHxHEIGHT"},
        {"--level 0", "--level: must be 1 or more"},
        {"--headless --level 99999", "there is no level 99999; levels run from 1 to "},
        {"--level 99999", "there is no level 99999; levels run from 1 to "},
        {"--headless --level 3 --levels " + Quote(scripts.path()),
         "there is no level 3; no level records in"},
        {"--seed banana", "banana"},
        {"--seed -1", "--seed: must be a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616", "--seed: must be a whole number from 0 to 18446744073709551615"},
        {"--headless --seconds nan --level 1", "--seconds: must be a number of seconds"},
        {"--headless --seconds inf --level 1", "--seconds"},
        {"--set-ruby -5", "--set-ruby: must be 0 or more"},
        {"--set-unlock-level 0", "--set-unlock-level: must be 1 or more"},
        {"--headless --level 1 --input " + Quote(scripts.File("missing.txt")),
         scripts.File("missing.txt") + ": cannot be read"},
        {"--level 1 --input " + Quote(scripts.File("backwards.txt")), scripts.File("backwards.txt") + ":2: "},
        {"--headless --level 1 --autoplay --input " + Quote(scripts.File("backwards.txt")), "excludes"},
        {"--scene attic", "--scene: there is no scene 'attic'; the scenes are home, map, level"},
        {"--headless --scene Level", "--scene: there is no scene 'Level'"},
        {"--scene home --level 2", "--level opens the level scene; it does not go with --scene home"},
        {"--dialog banana", "--dialog: there is no dialog 'banana'; the dialogs are quit, pause, settings"},
        {"--headless --scene home --dialog ''", "--dialog: there is no dialog ''"},
        {"--set-language DE", "--set-language: the game has no 'DE' texts; it has EN, FR"},
        {"--set-language ../EN", "--set-language: the game has no '../EN' texts"},
        {"--headless --journey 2", "--journey is the autoplayer's: add --autoplay"},
        {"--headless --autoplay --journey 0", "--journey: must be 1 or more"},
        {"--headless --autoplay --journey 2 --level 3", "excludes"},
        {"--headless --autoplay --journey 2 --scene map", "excludes"},
    };
    for (const Case& c : cases) {
        TempDir data;
        // Only the path is made up here; the folder is not created. If it exists after the run,
        // the program made it, which is what the last check of the loop relies on.
        const std::string dir = data.File("progress");
        // The data folder goes after the case's own options, so a bare "--frames" is followed by
        // "--data-dir" and not by the end of the line.
        ProcessResult r = Lumo(c.args + " --data-dir " + Quote(dir));
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " said: " << r.output;
        // These are the leading digits of the largest double, about 1.797693e308. A message that
        // quotes the numeric limits as the allowed range would contain them and tell the player
        // nothing.
        EXPECT_EQ(r.output.find("1797693"), std::string::npos)
            << c.args << ": a range of doubles: " << r.output;
        EXPECT_FALSE(std::filesystem::exists(dir)) << c.args << " stored something";
    }
}

// Both ends of an unsigned 64-bit seed: 0 and 2^64 - 1. The values just outside, -1 and
// 18446744073709551616, are in the table of refused options above.
TEST(CommandLine, TheWholeSeedRangeIsAccepted) {
    for (const char* seed : {"0", "18446744073709551615"}) {
        ProcessResult r = Lumo(std::string("--headless --frames 1 --seed ") + seed);
        EXPECT_EQ(r.exitCode, 0) << seed << ": " << r.output;
    }
}

TEST(CommandLine, HeadlessRunsWithNoDisplay) {
    // The data folder lies under a path that is not expected to exist, and the run must still end
    // with exit code 0.
    ProcessResult r = Lumo("--headless --frames 20 --seed 3 --level 2 --data-dir /nonexistent/lumo");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Lumo("--help").exitCode, 0);
    // With no level, the run says what it ran.
    ProcessResult home = Lumo("--headless --frames 12 --seed 3");
    EXPECT_EQ(home.exitCode, 0) << home.output;
    // Neither a scene nor a level is given, so this also pins the home scene as the default.
    EXPECT_NE(home.output.find("ran 12 frames of the home scene\n"), std::string::npos) << home.output;
}

// --scene and --dialog open a place for screenshots and tests; the log names each scene and dialog
// as it comes, and a dialog the scene has no template for is refused, naming those it has.
TEST(CommandLine, SceneAndDialogOptionsOpenThemAndTheLogSaysSo) {
    struct Case {
        std::string args;
        int exitCode;
        std::vector<std::string> says;
    } cases[] = {
        {"--scene home", 0, {"Scene: Home", "ran 3 frames of the home scene"}},
        {"--dialog settings", 0, {"Scene: Home", "Dialog: Settings", "ran 3 frames of the home scene"}},
        {"--scene home --dialog QUIT", 0, {"Dialog: QuitGame"}},
        {"--scene level --level 1 --dialog ok", 0, {"Scene: Level", "Dialog: Ok"}},
        {"--dialog complete",
         1,
         {"--dialog complete: the home scene has no such dialog; it has quit, settings"}},
    };
    for (const Case& c : cases) {
        ProcessResult r = Lumo("--headless --frames 3 --seed 1 " + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << ": " << r.output;
        // Each fragment is searched for from the start of the output, so their order is not
        // checked. QUIT in capitals is accepted as a dialog name, and the log then gives the
        // dialog's own name, QuitGame.
        for (const std::string& line : c.says)
            EXPECT_NE(r.output.find(line), std::string::npos)
                << c.args << " did not say " << line << ": " << r.output;
    }
}

// A screenshot at a window size is the picture that window would show: the canvas fitted to it.
TEST(CommandLine, AScreenshotTakesTheWindowSizeAskedFor) {
    struct Case {
        const char* size;
        int w, h;
    } cases[] = {{"1440x1920", 1440, 1920}, {"540X1200", 540, 1200}};
    // The two sizes lie on either side of the default 1080x1920 picture (ratio 0.5625): 1440x1920
    // is wider at 0.75, 540x1200 narrower at 0.45. The second also shows that a capital X
    // separates the numbers.
    for (const Case& c : cases) {
        const std::string path = ::testing::TempDir() + "lumo_cli_size.png";
        // Both sizes write to the same path, so without this a run that wrote nothing could pass
        // on a picture left from before.
        std::filesystem::remove(path);
        ProcessResult r =
            Lumo("--screenshot " + Quote(path) + " --at 0 --seed 5 --level 1 --window-size " + c.size);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::string error;
        ImagePtr img = ImageFile::Load(path, &error);
        ASSERT_TRUE(img) << error;
        EXPECT_EQ(img->width(), c.w) << c.size;
        EXPECT_EQ(img->height(), c.h) << c.size;
    }
}

TEST(CommandLine, ScreenshotWritesTheFrameAsAPng) {
    const std::string path = ::testing::TempDir() + "lumo_cli_shot.png";
    std::filesystem::remove(path);
    ProcessResult r = Lumo("--screenshot " + Quote(path) + " --at 0.25 --seed 5");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string error;
    ImagePtr img = ImageFile::Load(path, &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width(), 1080);
    EXPECT_EQ(img->height(), 1920);
    // The scene drew something: more than a handful of distinct colours.
    std::set<uint32_t> colours;
    const auto& px = img->pixels();
    // Looks at every 97th pixel, four bytes each, and stops at 50 colours. A row of 1080 pixels is
    // not a multiple of 97, so the samples shift sideways from row to row and do not keep to the
    // same columns.
    for (size_t i = 0; i < px.size() && colours.size() < 50; i += 4 * 97)
        colours.insert(uint32_t(px[i]) << 16 | uint32_t(px[i + 1]) << 8 | px[i + 2]);
    EXPECT_GE(colours.size(), 50u);

    // A missing folder, or a disk that fills up on the way: an error, never "Wrote".
    for (const char* where : {"/nonexistent/dir/shot.png", "/dev/full"}) {
        // The two paths fail at different moments: the first cannot be opened because its folder
        // is missing, while /dev/full opens normally and then reports a full disk on writing. The
        // second therefore catches a writer that checks only the opening.
        ProcessResult bad = Lumo(std::string("--screenshot ") + where);
        EXPECT_NE(bad.exitCode, 0) << where;
        EXPECT_NE(bad.output.find(std::string("could not write ") + where), std::string::npos) << bad.output;
        EXPECT_EQ(bad.output.find("Wrote"), std::string::npos) << bad.output;
    }
}

}  // namespace
}  // namespace lumo::test
