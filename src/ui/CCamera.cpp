/*
 * Turns the canvas size into the camera's orthographic size and the extents of the layout area and
 * the whole screen. Awake and Update both go through UpdateCamera, which calls Fit only when the
 * canvas size differs from the stored one. Fit clamps the screen's aspect to the design range,
 * derives the extents from it and runs the listeners last, so handlers see finished values.
 */
#include "ui/CCamera.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Engine.h"

namespace lumo {

void CCamera::Awake() {
    if (!cam && Engine::HasCurrent()) cam = &Engine::Current().camera();
    UpdateCamera();
}

void CCamera::Update() {
    UpdateCamera();
}

void CCamera::UpdateCamera() {
    if (!Engine::HasCurrent()) return;
    const glm::ivec2 screen = Engine::Current().screen().canvasSize();
    if (screen.x == screenWidth && screen.y == screenHeight) return;
    Fit(screen.x, screen.y);
}

void CCamera::Fit(int screenW, int screenH) {
    if (screenW <= 0 || screenH <= 0) return;
    matchWidth = minWidth == maxWidth;
    // Worked in double, so the design screen gives the design sizes to the pixel.
    double lowest, highest;
    // Aspect here is height over width in portrait and width over height in landscape; the
    // defaults give 1920 / 1080 = 1.78 to 2520 / 1080 = 2.33.
    if (!landscape) {
        lowest = double(minHeight) / std::max(minWidth, maxWidth);
        highest = double(maxHeight) / std::min(minWidth, maxWidth);
    } else {
        lowest = double(minWidth) / std::min(minHeight, maxHeight);
        highest = double(maxWidth) / std::max(minHeight, maxHeight);
    }
    minAspect = float(lowest);
    maxAspect = float(highest);
    screenWidth = screenW;
    screenHeight = screenH;
    const double ratio = landscape ? double(screenW) / screenH : double(screenH) / screenW;
    // Max then min: a range given upside down settles on its top rather than being undefined.
    const double a = std::min(std::max(ratio, lowest), highest);
    double w, h, orthographicSize;
    if (!landscape) {
        if (matchWidth) {
            w = minWidth / 200.0;
            h = a * w;
        } else {
            h = minHeight / 200.0;
            w = h / a;
        }
        // Beyond the tallest aspect the width has to hold: with the defaults a 1080 x 2700 screen
        // has ratio 2.5, so the half height is 2.5 * 5.4 = 13.5 and virtualHeight 2700, while
        // height stays at 12.6.
        orthographicSize = ratio < highest ? h : ratio * w;
    } else {
        if (matchWidth) {
            w = minWidth / 200.0;
            h = w / a;
        } else {
            h = minHeight / 200.0;
            w = a * h;
        }
        orthographicSize = ratio < lowest ? w / ratio : h;
    }
    aspect = float(ratio);
    width = float(w);
    height = float(h);
    if (cam) cam->orthographicSize = float(orthographicSize);
    virtualHeight = float(orthographicSize * 200);
    virtualWidth = float(landscape ? orthographicSize * 200 * ratio : orthographicSize * 200 / ratio);
    RaiseScreenSizeChanged();
}

void CCamera::AddScreenSizeListener(Component* owner, std::function<void()> handler) {
    if (owner && handler) onScreenSizeChanged_.emplace_back(Ref<Component>(owner), std::move(handler));
}

void CCamera::RaiseScreenSizeChanged() {
    std::erase_if(onScreenSizeChanged_, [](const auto& l) { return !l.first; });
    // A copy: a handler may add another.
    const auto listeners = onScreenSizeChanged_;
    // The owner is tested again because an earlier handler may have destroyed it.
    for (const auto& [owner, handler] : listeners)
        if (owner) handler();
}

}  // namespace lumo
