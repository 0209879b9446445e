#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "RunProcess.h"
#include "platform/ImageFile.h"

namespace lumo::test {
namespace {

// Every run here has no display at all.
ProcessResult Lumo(const std::string& args) {
    return RunProcess("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + Quote(LUMO_BINARY) + " " +
                      args);
}

TEST(CommandLine, BadOptionsExitNonZeroWithAMessage) {
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"--no-such-option", "--no-such-option"},
        {"--frames", "--frames"},
        {"--frames many", "many"},
        {"--frames -3", "--frames"},
        {"--at 2", "--screenshot"},
        {"--screenshot x.png --at -1", "--at"},
        {"--screenshot x.png --at nan", "--at"},
        {"--screenshot x.png --at 1e9", "--at"},
        {"--screenshot x.png --frames 3", "excludes"},
        {"--level 0", "--level"},
        {"--seed banana", "banana"},
    };
    for (const Case& c : cases) {
        ProcessResult r = Lumo(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " said: " << r.output;
    }
}

TEST(CommandLine, HeadlessRunsWithNoDisplay) {
    ProcessResult r = Lumo("--headless --frames 20 --seed 3 --level 2 --data-dir /nonexistent/lumo");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Lumo("--help").exitCode, 0);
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
    for (size_t i = 0; i < px.size() && colours.size() < 50; i += 4 * 97)
        colours.insert(uint32_t(px[i]) << 16 | uint32_t(px[i + 1]) << 8 | px[i + 2]);
    EXPECT_GE(colours.size(), 50u);

    ProcessResult bad = Lumo("--screenshot /nonexistent/dir/shot.png");
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.output.find("could not write"), std::string::npos) << bad.output;
}

}  // namespace
}  // namespace lumo::test
