#include <gtest/gtest.h>

#include "art/BackdropFit.h"
#include "art/Painter.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

class BackdropFitTest : public EngineTest {};

TEST_F(BackdropFitTest, TheBackdropGrowsEvenlyUntilItCoversTheWholeView) {
    // Cameras as the fitter leaves them: 100 canvas pixels per unit.
    struct Case {
        glm::ivec2 canvas;
        float orthographicSize, scale;
    } cases[] = {
        {{1080, 1920}, 9.6f, 1.f},
        {{1440, 1920}, 9.6f, 14.4f / 10.8f},  // a 14.4-unit-wide view
        {{1080, 2400}, 12.f, 24.f / 19.2f},   // a 24-unit-tall view
        {{1080, 1920}, 4.8f, 1.f},            // zoomed in: never below its own size
    };
    GameObject* o = scene().Create("Background");
    o->transform().localScale = {2, 2, 1};  // a picture of half the field, drawn twice its size
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Painter::MakeSprite(std::make_shared<Image>(54, 96), 10.f);
    o->AddComponent<BackdropFit>();
    for (const Case& c : cases) {
        engine.camera().pixelWidth = c.canvas.x;
        engine.camera().pixelHeight = c.canvas.y;
        engine.camera().orthographicSize = c.orthographicSize;
        Frames(1);
        EXPECT_NEAR(o->transform().localScale.x, 2 * c.scale, 1e-4f) << c.canvas.x << "x" << c.canvas.y;
        EXPECT_NEAR(o->transform().localScale.y, 2 * c.scale, 1e-4f) << c.canvas.x << "x" << c.canvas.y;
        EXPECT_EQ(o->transform().localScale.z, 1.f);
    }
}

}  // namespace
}  // namespace lumo::test
