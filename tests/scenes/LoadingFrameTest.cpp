/*
 * Draws the loading frame on two canvas widths and finds the name by what differs from the ground
 * colour. Those samples give a count and a bounding box, from which colour, centring and size are
 * judged.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/OffscreenBackend.h"
#include "scenes/HomeScene.h"
#include "scenes/LoadingFrame.h"

namespace lumo::test {
namespace {

// Allows 8 steps of 255 in each colour channel and ignores alpha.
bool Near(Color a, Color b) {
    return std::abs(a.R8() - b.R8()) <= 8 && std::abs(a.G8() - b.G8()) <= 8 && std::abs(a.B8() - b.B8()) <= 8;
}

// The first frame a window shows: the ground everywhere but for the game's name across the middle,
// at the design size and at a wide canvas.
TEST(LoadingFrameTest, ShowsTheNameInTheTitleColourOnTheGround) {
    const Color ground = Color::FromRgba8(16, 18, 28);
    for (glm::ivec2 canvas : {glm::ivec2(1080, 1920), glm::ivec2(1440, 1920)}) {
        SCOPED_TRACE(canvas.x);
        OffscreenBackend off(canvas.x, canvas.y);
        ASSERT_TRUE(off.ok());
        LoadingFrame::Show(off, canvas, ground);
        const ImagePtr frame = off.ReadPixels();
        ASSERT_NE(frame, nullptr);
        // The box starts inside out, so the first sample found sets all four sides.
        int named = 0, titled = 0, left = canvas.x, right = 0, top = canvas.y, bottom = 0;
        // Every second pixel both ways is a quarter of the picture, so 500 samples stand for about
        // 2000 pixels.
        for (int y = 0; y < canvas.y; y += 2)
            for (int x = 0; x < canvas.x; x += 2) {
                const Color c = frame->GetPixel(x, y);
                if (Near(c, ground)) continue;
                ++named;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                titled += Near(c, HomeScene::TITLE_COLOR);
            }
        ASSERT_GT(named, 500) << "the name is drawn";
        EXPECT_GT(titled, named / 2) << "in the title's colour, with soft edges";
        EXPECT_NEAR(0.5f * float(left + right), 0.5f * float(canvas.x), 8.f) << "centred across";
        // On a height of 1920 the name must lie between rows 480 and 1060.
        EXPECT_LT(bottom, canvas.y / 2 + 100);
        EXPECT_GT(top, canvas.y / 4);
        EXPECT_LT(right - left, canvas.x / 2) << "one word, not the whole width";
    }
}

}  // namespace
}  // namespace lumo::test
