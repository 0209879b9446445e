/*
 * Draws one complete frame without a scene: it clears to the given colour and centres the game's
 * name across the canvas, if it could be rasterized.
 */
#include "scenes/LoadingFrame.h"

#include "platform/FontCache.h"
#include "platform/RenderBackend.h"
#include "scenes/HomeScene.h"

namespace lumo {

namespace {
constexpr int kNamePixels = 160;
}

void LoadingFrame::Show(RenderBackend& backend, glm::ivec2 canvas, Color clear) {
    backend.BeginFrame(clear);
    // The name where the home screen's title sits, a little above the middle.
    if (ImagePtr name = FontCache::Instance().Rasterize(HomeScene::GAME_NAME, kNamePixels, true, 0,
                                                        FontCache::Align::Center)) {
        ImageDraw d;
        const glm::vec2 size(float(name->width()), float(name->height()));
        // The picture's middle lands at 42 % of the height: on a 1000-high canvas a 200-high
        // picture starts at 420 - 100 = 320.
        d.dest = {0.5f * (float(canvas.x) - size.x), 0.42f * float(canvas.y) - 0.5f * size.y, size.x, size.y};
        d.tint = HomeScene::TITLE_COLOR;
        backend.DrawImage(*name, d);
    }
    backend.EndFrame();
}

}  // namespace lumo
