#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "art/Painter.h"
#include "art/UiArt.h"
#include "platform/ParallelRows.h"

namespace lumo {
namespace {

// Puts the painting switches back as the other tests expect them.
class PaintingShortcutsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Painter::SetShortcutsEnabled(true);
        ParallelRows::SetWorkerLimit(0);
    }
    static ImagePtr Exhaustive(const std::function<ImagePtr()>& paint) {
        Painter::SetShortcutsEnabled(false);
        ImagePtr image = paint();
        Painter::SetShortcutsEnabled(true);
        return image;
    }
    // The largest difference of one channel between two pictures of one size.
    static int MostApart(const Image& a, const Image& b) {
        int most = 0;
        for (size_t i = 0; i < a.pixels().size(); ++i)
            most = std::max(most, std::abs(a.pixels()[i] - b.pixels()[i]));
        return most;
    }
};

// Every picture of the kit that copies columns comes out as if every pixel were shaded, at the
// sizes the screens use and at sizes too small for the shortcut.
TEST_F(PaintingShortcutsTest, KitPicturesMatchTheirEveryPixelPainting) {
    using S = UiArt::Style;
    struct Case {
        std::string what;
        std::function<ImagePtr()> paint;
    };
    std::vector<Case> cases;
    for (glm::ivec2 size : {glm::ivec2(900, 660), glm::ivec2(880, 600), glm::ivec2(1080, 160),
                            glm::ivec2(300, 200), glm::ivec2(130, 130), glm::ivec2(60, 40)})
        cases.push_back({"panel " + std::to_string(size.x) + "x" + std::to_string(size.y),
                         [size] { return UiArt::PanelImage(size); }});
    for (S style : {S::Primary, S::Secondary, S::Danger})
        for (glm::ivec2 size : {glm::ivec2(560, 150), glm::ivec2(340, 130), glm::ivec2(371, 129),
                                glm::ivec2(120, 40), glm::ivec2(44, 44), glm::ivec2(24, 12)})
            for (bool pressed : {false, true})
                cases.push_back({"button " + std::to_string(int(style)) + " " + std::to_string(size.x) + "x" +
                                     std::to_string(size.y) + (pressed ? " pressed" : ""),
                                 [=] { return UiArt::ButtonFaceImage(style, size, pressed); }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImagePtr fast = c.paint();
        const ImagePtr every = Exhaustive(c.paint);
        ASSERT_EQ(fast->width(), every->width());
        ASSERT_EQ(fast->height(), every->height());
        EXPECT_LE(MostApart(*fast, *every), 1);
    }
}

// A picture whose columns are told to repeat takes them from one period back; with the shortcuts
// off, or outside the span, every column is its own. Spans reaching past the picture are cut to it.
TEST_F(PaintingShortcutsTest, RepeatedColumnsComeFromOnePeriodBack) {
    constexpr int kWidth = 40;
    // Each column its own grey, so a copied column shows where it came from.
    const Painter::Shader ramp = [](glm::vec2 p, float px) {
        const float column = p.x / px + 0.5f * float(kWidth) - 0.5f;
        return Color{column / 255.f, 0.f, 0.f, 1.f};
    };
    struct Case {
        Painter::Repeat repeat;
        bool shortcuts;
        int column, from;  // the column and the column whose pixel it shows
    } cases[] = {
        {{10, 30, 4}, true, 9, 9},   {{10, 30, 4}, true, 13, 13}, {{10, 30, 4}, true, 14, 10},
        {{10, 30, 4}, true, 29, 13}, {{10, 30, 4}, true, 30, 30}, {{10, 30, 4}, false, 29, 29},
        {{10, 30, 1}, true, 25, 10}, {{-5, 99, 3}, true, 39, 0},  {{30, 10, 2}, true, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.repeat.from << ".." << c.repeat.to << " every " << c.repeat.period << " column "
                     << c.column << (c.shortcuts ? "" : " every pixel"));
        Painter::SetShortcutsEnabled(c.shortcuts);
        const ImagePtr image = Painter::DrawRepeating(kWidth, 8, ramp, 1, c.repeat);
        EXPECT_EQ(int(image->pixels()[size_t(3 * kWidth + c.column) * 4]), c.from);
    }
}

// Rows shared between threads give the very same pixels as one thread painting them all.
TEST_F(PaintingShortcutsTest, WorkerThreadsPaintTheSamePixelsAsOne) {
    const Painter::Shader noise = [](glm::vec2 p, float px) {
        const float n = Painter::ValueNoise(p * 9.f, 3);
        return Color{n, 1.f - n, Painter::Hash(int(p.x / px), int(p.y / px)),
                     Painter::Inside(glm::length(p) - 0.9f, px)};
    };
    struct Case {
        int w, h, ss;
    } cases[] = {{300, 220, 1}, {97, 301, 2}, {640, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " ss " << c.ss);
        ParallelRows::SetWorkerLimit(1);
        const ImagePtr one = Painter::Draw(c.w, c.h, noise, c.ss);
        ParallelRows::SetWorkerLimit(8);
        const ImagePtr many = Painter::Draw(c.w, c.h, noise, c.ss);
        EXPECT_EQ(one->pixels(), many->pixels());
    }
}

}  // namespace
}  // namespace lumo
