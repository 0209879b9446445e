/*
 * Checks that an Image makes its pixel storage lazily without callers noticing. Reads, writes and
 * blends inside the picture must each see the fill colour in place first, while the size can be
 * asked for, and outside coordinates used, without any storage being made.
 */
#include <gtest/gtest.h>

#include "platform/Image.h"

namespace lumo {
namespace {

// The pixels are made when first asked for; every way in must see the picture's fill.
TEST(Image, EveryWayInSeesTheFill) {
    const Color red = Color::FromRgba8(200, 10, 20, 255);
    struct Case {
        const char* way;
        Color (*read)(Image&);
    };
    const Case cases[] = {
        {"GetPixel", [](Image& i) { return i.GetPixel(2, 1); }},
        {"pixels",
         [](Image& i) {
             // Four bytes per pixel, row by row: (2, 1) in a picture 3 wide starts at (1 * 3 + 2)
             // * 4 = 20.
             const auto& p = static_cast<const Image&>(i).pixels();
             return Color::FromRgba8(p[20], p[21], p[22], p[23]);
         }},
        {"mutablePixels",
         [](Image& i) {
             auto& p = i.mutablePixels();
             return Color::FromRgba8(p[20], p[21], p[22], p[23]);
         }},
        {"BlendPixel over clear",
         [](Image& i) {
             i.BlendPixel(0, 0, Color::Clear());
             return i.GetPixel(2, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // Fresh pictures for each case, so that the way under test is the one that first touches
        // the pixels.
        Image filled(3, 2, red), clear(3, 2);
        EXPECT_EQ(c.read(filled).R8(), 200);
        EXPECT_EQ(c.read(filled).A8(), 255);
        EXPECT_EQ(c.read(clear).A8(), 0);
        EXPECT_EQ(filled.pixels().size(), 3u * 2 * 4);
    }
}

TEST(Image, AWriteBeforeAnyReadKeepsTheRestFilled) {
    Image img(2, 2, Color::FromRgba8(1, 2, 3, 4));
    // The write makes the storage, so it has to lay down the fill before changing its one pixel.
    img.SetPixel(1, 1, Color::FromRgba8(9, 9, 9, 9));
    EXPECT_EQ(img.GetPixel(1, 1).R8(), 9);
    EXPECT_EQ(img.GetPixel(0, 0).B8(), 3);
    EXPECT_EQ(img.GetPixel(0, 1).A8(), 4);
}

// A picture nobody has used has no pixels; looking or writing outside it makes none.
TEST(Image, NothingIsMadeUntilUsedAndNothingOutsideMakesIt) {
    Image image(3, 2, Color::White());
    EXPECT_FALSE(image.allocated());
    EXPECT_EQ(image.width(), 3);
    // Outside reads give clear, not the white fill.
    EXPECT_EQ(image.GetPixel(5, 5), Color::Clear());
    image.SetPixel(-1, 0, Color::Black());
    image.BlendPixel(3, 0, Color::Black());
    EXPECT_FALSE(image.allocated());
    EXPECT_EQ(image.GetPixel(2, 1), Color::White());
    EXPECT_TRUE(image.allocated());
}

}  // namespace
}  // namespace lumo
