/*
 * Puts the screen fader, the modal blocker and the dialog dimming into one scene, then changes the
 * window size under them and checks after each change that every layer's rectangle equals the
 * engine's canvas.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiImage.h"
#include "screens/DialogOverlay.h"
#include "support/EngineFixture.h"
#include "support/ScreenOfSize.h"
#include "ui/ModalStack.h"
#include "util/ScreenFader.h"

namespace lumo::test {
namespace {

class FullScreenLayersTest : public EngineTest {};

// The fader, the modal blocker and the dialog dimming cover a tall or wide window edge to edge.
TEST_F(FullScreenLayersTest, EveryFullScreenLayerCoversTheWholeCanvas) {
    ScreenFader* fader = ScreenFader::Ensure(scene());
    ModalStack::Ensure(scene());
    auto* dimming = scene().Create("Dialogs")->AddComponent<DialogOverlay>();
    const struct {
        const char* name;
        UiImage* image;
    } layers[] = {
        {"fader", fader->gameObject()->GetComponent<UiImage>()},
        {"modal blocker", scene().Find("ModalBlocker")->GetComponent<UiImage>()},
        {"dialog dimming", dimming->overlay->GetComponent<UiImage>()},
    };
    ScreenOfSize& screen = ScreenOfSize::On(engine, {1080, 1920});
    // The shapes lie on both sides of the 1080x1920 start: width over height is 0.45 for the
    // first, 0.75 for the second and 0.5625 for the last.
    for (glm::ivec2 window : {glm::ivec2{540, 1200}, glm::ivec2{720, 960}, glm::ivec2{1080, 1920}}) {
        screen.size = window;
        Frames(1);
        // Read again for each window, after a frame has run at the new size, so the expected
        // rectangle follows the canvas.
        const glm::vec2 canvas(engine.screen().canvasSize());
        for (const auto& layer : layers)
            EXPECT_EQ(layer.image->ScreenRect(), (RectF{0, 0, canvas.x, canvas.y}))
                << layer.name << " at " << window.x << "x" << window.y;
    }
}

}  // namespace
}  // namespace lumo::test
