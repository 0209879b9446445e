#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "art/ItemArt.h"
#include "platform/ImageFile.h"

namespace lumo {
namespace {

float Luma(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// What a player reads at a glance: a round token of the item's size, clear round it, its face in
// the kind's colour, and a white icon on it that stands out from the face. No two kinds look alike.
TEST(ItemArtTest, EachTokenIsRoundAndCarriesAnIconThatStandsOutFromItsFace) {
    std::vector<ImagePtr> pictures;
    for (int k = 0; k < ItemArt::KINDS; ++k) {
        SCOPED_TRACE(k);
        SpritePtr s = ItemArt::Token(k);
        ASSERT_TRUE(s && s->image);
        EXPECT_EQ(ItemArt::Token(k), s) << "drawn once";
        const Image& img = *s->image;
        const float ppu = s->pixelsPerUnit;
        const int cx = img.width() / 2, cy = img.height() / 2;
        EXPECT_NEAR(s->worldSize().x, 2 * 1.3f * ItemArt::RADIUS, 0.03f);
        // Clear in the corners, opaque across the token's body.
        EXPECT_EQ(img.GetPixel(0, 0).a, 0.f);
        EXPECT_EQ(img.GetPixel(img.width() - 1, img.height() - 1).a, 0.f);
        const int rim = int(0.92f * ItemArt::RADIUS * ppu);
        for (auto [dx, dy] : {std::pair{rim, 0}, std::pair{-rim, 0}, std::pair{0, rim}, std::pair{0, -rim}})
            EXPECT_GT(img.GetPixel(cx + dx, cy + dy).a, 0.99f) << dx << "," << dy;
        // Over the face, the brightest and darkest pixels differ well: the icon shows.
        float lo = 1, hi = 0;
        const int face = int(0.6f * ItemArt::RADIUS * ppu);
        for (int y = cy - face; y <= cy + face; ++y)
            for (int x = cx - face; x <= cx + face; ++x) {
                const float l = Luma(img.GetPixel(x, y));
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
        EXPECT_GT(hi - lo, 0.35f);
        pictures.push_back(s->image);
    }
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            float diff = 0;
            const Image &x = *pictures[a], &y = *pictures[b];
            for (int j = 0; j < x.height(); j += 2)
                for (int i = 0; i < x.width(); i += 2) {
                    const Color p = x.GetPixel(i, j), q = y.GetPixel(i, j);
                    diff += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
                }
            EXPECT_GT(diff / float(x.width() * x.height() / 4), 0.05f) << a << " looks like " << b;
        }

    // A sheet of the seven, on a night field, for a person to look at.
    if (const char* dir = std::getenv("LUMO_SAVE_FRAMES")) {
        const int side = pictures[0]->width(), zoom = 2;
        Image sheet(side * zoom * ItemArt::KINDS, side * zoom, Color{0.05f, 0.12f, 0.14f, 1});
        for (int k = 0; k < ItemArt::KINDS; ++k)
            for (int y = 0; y < side * zoom; ++y)
                for (int x = 0; x < side * zoom; ++x)
                    sheet.BlendPixel(k * side * zoom + x, y,
                                     pictures[size_t(k)]->GetPixel(x / zoom, y / zoom));
        ImageFile::SavePng(sheet, std::string(dir) + "/item_tokens.png");
    }
}

}  // namespace
}  // namespace lumo
