#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace lumo {

// What the command line asked for; the scenes and the progress code read it at start-up.
struct LaunchOptions {
    bool headless = false;
    int frames = -1;             // steps to run before exiting; -1 runs until the game quits
    std::string screenshotPath;  // non-empty: render one frame off-screen into this PNG and exit
    float screenshotAt = 0.5f;   // game seconds before that frame
    std::optional<uint64_t> seed;
    std::string dataDir;  // empty: the default preference folder
    int level = 0;        // 0: none chosen
    // The window's or the screenshot's size in pixels; 0 x 0: a 9:16 window that fits the display,
    // a 1080 x 1920 screenshot.
    int windowWidth = 0, windowHeight = 0;
};

}  // namespace lumo
