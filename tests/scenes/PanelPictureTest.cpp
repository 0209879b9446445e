#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "art/UiArt.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "platform/UiImage.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

constexpr glm::ivec2 kPanel{860, 1140};

// A dialog's panel keeps one round of its striped middle and draws it again across: on screen it
// is the whole panel, over a dimming cover, at any window size.
class PanelPictureTest : public EngineTest {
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
            image->size = glm::vec2(kPanel);
            image->sortOrder = 2;
        }
        image->sprite = std::move(panel);
        Frames(1);
        return off->ReadPixels();
    }
    static SpritePtr Whole() {
        auto s = std::make_shared<Sprite>();
        s->image = UiArt::PanelImage(kPanel);
        return s;
    }
    static float Step(Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    UiImage* cover = nullptr;
    UiImage* image = nullptr;
};

TEST_F(PanelPictureTest, KeepsOneRoundOfItsMiddleAndShowsTheWholePanel) {
    const SpritePtr kept = UiArt::Panel(kPanel);
    ASSERT_TRUE(kept->repeats());
    EXPECT_EQ(kept->shownWidth(), kPanel.x);
    EXPECT_EQ(kept->image->height(), kPanel.y);
    EXPECT_LT(kept->image->width(), kPanel.x / 2) << "the panel keeps most of its width";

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
TEST_F(PanelPictureTest, ThePiecesMeetWithoutASeamAtAnyWindowSize) {
    const SpritePtr kept = UiArt::Panel(kPanel);
    for (const glm::ivec2 output : {glm::ivec2(518, 921), glm::ivec2(720, 1280), glm::ivec2(607, 1080)}) {
        SCOPED_TRACE(::testing::Message() << output.x << "x" << output.y);
        const ImagePtr frame = Draw(output, kept);
        ASSERT_TRUE(frame);
        const RectF r = image->ScreenRect();
        const float k = float(output.x) / 1080.f;
        // Rows through the plate, from just inside the rim on one side to the other.
        for (const float v : {0.3f, 0.5f, 0.8f}) {
            const int y = int((r.y + r.h * v) * k);
            const int x0 = int((r.x + 40.f) * k), x1 = int((r.x + r.w - 40.f) * k);
            for (int x = x0 + 1; x < x1 - 1; ++x) {
                const Color c = frame->GetPixel(x, y);
                EXPECT_LT(std::min(Step(c, frame->GetPixel(x - 1, y)), Step(c, frame->GetPixel(x + 1, y))),
                          0.05f)
                    << "a seam at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace lumo::test
