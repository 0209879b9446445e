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
    if (!landscape) {
        minAspect = minHeight / std::max(minWidth, maxWidth);
        maxAspect = maxHeight / std::min(minWidth, maxWidth);
    } else {
        minAspect = minWidth / std::min(minHeight, maxHeight);
        maxAspect = maxWidth / std::max(minHeight, maxHeight);
    }
    screenWidth = screenW;
    screenHeight = screenH;
    aspect = landscape ? float(screenW) / float(screenH) : float(screenH) / float(screenW);
    // max then min: a range given upside down settles on maxAspect rather than being undefined.
    const float a = std::min(std::max(aspect, minAspect), maxAspect);
    float orthographicSize;
    if (!landscape) {
        if (matchWidth) {
            width = minWidth / 200;
            height = a * width;
        } else {
            height = minHeight / 200;
            width = height / a;
        }
        orthographicSize = aspect < maxAspect ? height : aspect * width;
    } else {
        if (matchWidth) {
            width = minWidth / 200;
            height = width / a;
        } else {
            height = minHeight / 200;
            width = a * height;
        }
        orthographicSize = aspect < minAspect ? width / aspect : height;
    }
    if (cam) cam->orthographicSize = orthographicSize;
    virtualHeight = orthographicSize * 200;
    virtualWidth = landscape ? virtualHeight * aspect : virtualHeight / aspect;
    RaiseScreenSizeChanged();
}

void CCamera::AddScreenSizeListener(Component* owner, std::function<void()> handler) {
    if (owner && handler) onScreenSizeChanged_.emplace_back(Ref<Component>(owner), std::move(handler));
}

void CCamera::RaiseScreenSizeChanged() {
    std::erase_if(onScreenSizeChanged_, [](const auto& l) { return !l.first; });
    // A copy: a handler may add another.
    const auto listeners = onScreenSizeChanged_;
    for (const auto& [owner, handler] : listeners)
        if (owner) handler();
}

}  // namespace lumo
