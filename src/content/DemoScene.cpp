/*
 * Builds a still picture out of generated images: a gradient background and a spiral of 400 dots.
 * The two helpers paint the sprites, and Build places them in the scene it is given. The dots
 * share a single sprite, and sorting layers keep them in front of the background.
 */
#include "content/DemoScene.h"

#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

namespace lumo {

namespace {

SpritePtr MakeBackground() {
    auto img = std::make_shared<Image>(108, 192);
    for (int y = 0; y < img->height(); ++y)
        for (int x = 0; x < img->width(); ++x) {
            // Dividing by height - 1 gives exactly 0 on row 0 and 1 on row 191.
            float t = float(y) / float(img->height() - 1);
            img->SetPixel(x, y, Color::Lerp(Color{0.10f, 0.12f, 0.22f, 1}, Color{0.04f, 0.05f, 0.10f, 1}, t));
        }
    auto s = std::make_shared<Sprite>();
    s->image = img;
    // 108 by 192 pixels at 10 per unit cover 10.8 by 19.2 units.
    s->pixelsPerUnit = 10.f;
    return s;
}

SpritePtr MakeDot() {
    auto img = std::make_shared<Image>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Measured from the pixel's middle; opacity falls from 1 at distance 7 to 0 at 8,
            // which softens the rim.
            float d = std::hypot(x + 0.5f - 8.f, y + 0.5f - 8.f);
            float a = std::clamp(8.f - d, 0.f, 1.f);
            img->SetPixel(x, y, Color{0.35f, 0.30f, 0.25f, a});
        }
    auto s = std::make_shared<Sprite>();
    s->image = img;
    return s;
}

}  // namespace

void DemoScene::Build(Scene& scene) {
    GameObject* bg = scene.Create("Background");
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->sprite = MakeBackground();
    bgr->sortingLayer = -10;
    bg->transform().localPosition = {0, 0, 5};

    // A spiral sampled densely enough to read as a line.
    SpritePtr dot = MakeDot();
    for (int i = 0; i < 400; ++i) {
        float t = float(i) / 399.f;
        // Two full turns, while the radius shrinks from 4.6 to 1.
        float ang = t * 4.f * 3.14159265f;
        float r = 4.6f - 3.6f * t;
        GameObject* d = scene.Create("TrackDot");
        d->transform().localPosition = {r * std::cos(ang), r * std::sin(ang) * 1.6f, 0};
        auto* sr = d->AddComponent<SpriteRenderer>();
        sr->sprite = dot;
        sr->sortingLayer = -5;
    }
}

}  // namespace lumo
