#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "art/UiArt.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "platform/UiImage.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

// A picture that keeps one round of its middle, and the whole picture it stands for.
struct Kept {
    const char* name;
    glm::ivec2 size;
    std::function<SpritePtr()> kept;
    std::function<ImagePtr()> whole;
    float rim;    // canvas pixels in from each end to the plain middle
    float keeps;  // at most this share of the width is kept
};

const Kept kPictures[] = {
    {"panel",
     {860, 1140},
     [] {
         return UiArt::Panel({860, 1140});
     },
     [] {
         return UiArt::PanelImage({860, 1140});
     },
     40.f,
     0.5f},
    {"wide_button",
     {600, 140},
     [] {
         return UiArt::ButtonFace(UiArt::Style::Primary, {600, 140}, false);
     },
     [] {
         return UiArt::ButtonFaceImage(UiArt::Style::Primary, {600, 140}, false);
     },
     70.f,
     0.4f},
    {"pressed_half_button",
     {290, 124},
     [] {
         return UiArt::ButtonFace(UiArt::Style::Secondary, {290, 124}, true);
     },
     [] {
         return UiArt::ButtonFaceImage(UiArt::Style::Secondary, {290, 124}, true);
     },
     62.f,
     0.7f},
};

// A dialog's panel and a wide button keep one round of their middle and draw it again across: on
// screen each is the whole picture, over a dimming cover, at any window size.
class PanelPictureTest : public EngineTest, public ::testing::WithParamInterface<Kept> {
protected:
    // One frame at `output` pixels: a half-dark cover over the canvas and the panel on it.
    ImagePtr Draw(glm::ivec2 output, SpritePtr panel) {
        auto& render = engine.GetOrAddSystem<RenderSystem>();
        render.clearColor = Color::FromRgba8(200, 180, 120);
        OffscreenBackend* off = render.SetBackend(std::make_unique<OffscreenBackend>(output.x, output.y));
        EXPECT_TRUE(off->ok());
        engine.SyncScreen();
        if (!cover) {
            cover = scene().Create("Cover")->AddComponent<UiImage>();
            cover->fillParent = true;
            cover->color = {0.f, 0.f, 0.f, 0.5f};
            cover->sortOrder = 1;
            image = scene().Create("Panel")->AddComponent<UiImage>();
            image->size = glm::vec2(GetParam().size);
            image->sortOrder = 2;
        }
        image->sprite = std::move(panel);
        Frames(1);
        return off->ReadPixels();
    }
    static SpritePtr Whole() {
        auto s = std::make_shared<Sprite>();
        s->image = GetParam().whole();
        return s;
    }
    static float Step(Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    UiImage* cover = nullptr;
    UiImage* image = nullptr;
};

TEST_P(PanelPictureTest, KeepsOneRoundOfItsMiddleAndShowsTheWholePicture) {
    const glm::ivec2 size = GetParam().size;
    const SpritePtr kept = GetParam().kept();
    ASSERT_TRUE(kept->repeats());
    EXPECT_EQ(kept->shownWidth(), size.x);
    EXPECT_EQ(kept->image->height(), size.y);
    EXPECT_LT(kept->image->width(), GetParam().keeps * float(size.x)) << "the picture lets go of its middle";

    // One canvas pixel to one output pixel: the frame is the whole panel's, cover cut-out and all.
    const ImagePtr want = Draw({1080, 1920}, Whole());
    const ImagePtr got = Draw({1080, 1920}, kept);
    ASSERT_TRUE(want && got);
    float worst = 0.f;
    int worstX = 0, worstY = 0;
    for (int y = 0; y < got->height(); y += 3)
        for (int x = 0; x < got->width(); ++x) {
            const float d = Step(got->GetPixel(x, y), want->GetPixel(x, y));
            if (d > worst) worst = d, worstX = x, worstY = y;
        }
    EXPECT_LT(worst, 0.03f) << "at " << worstX << ", " << worstY;
}

// Smaller windows scale the pieces down; where they meet no column of the cover shows through.
TEST_P(PanelPictureTest, ThePiecesMeetWithoutASeamAtAnyWindowSize) {
    const SpritePtr kept = GetParam().kept();
    const float rim = GetParam().rim;
    for (const glm::ivec2 output : {glm::ivec2(518, 921), glm::ivec2(720, 1280), glm::ivec2(607, 1080)}) {
        SCOPED_TRACE(::testing::Message() << output.x << "x" << output.y);
        const ImagePtr frame = Draw(output, kept);
        ASSERT_TRUE(frame);
        const RectF r = image->ScreenRect();
        const float k = float(output.x) / 1080.f;
        // Rows through the plate, from just inside the rim on one side to the other.
        for (const float v : {0.3f, 0.5f, 0.8f}) {
            const int y = int((r.y + r.h * v) * k);
            const int x0 = int((r.x + rim) * k), x1 = int((r.x + r.w - rim) * k);
            for (int x = x0 + 1; x < x1 - 1; ++x) {
                const Color c = frame->GetPixel(x, y);
                EXPECT_LT(std::min(Step(c, frame->GetPixel(x - 1, y)), Step(c, frame->GetPixel(x + 1, y))),
                          0.05f)
                    << "a seam at " << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PanelPictureTest, ::testing::ValuesIn(kPictures),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace lumo::test
