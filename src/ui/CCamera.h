#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

class Camera;

// Fits the world camera to the screen. The design's size range (pixels) says how far the layout area
// may follow the screen's shape: with one width (minWidth == maxWidth) the width holds and the height
// follows the screen between minHeight and maxHeight; with one height, the other way round. With the
// defaults (the design width, heights from 16:9 to 9:21) the whole design field stays in view at any
// shape and a wider or taller screen shows more around it. The screen it fits to is the engine's
// canvas. It fits at creation and again in any frame the screen's size differs from the one it fitted;
// a screen of no size (a minimised window) changes nothing.
class CCamera : public Component {
public:
    bool landscape = false;
    float minWidth = 1080, minHeight = 1920, maxWidth = 1080, maxHeight = 2520;

    // The camera it drives: the engine's, unless set before it wakes.
    Camera* cam = nullptr;
    bool matchWidth = false;
    float minAspect = 0, maxAspect = 0;
    int screenWidth = 0, screenHeight = 0;
    float aspect = 0;
    // Half extents of the layout area in world units (100 pixels per unit).
    float width = 0, height = 0;
    // The whole screen in canvas pixels.
    float virtualWidth = 0, virtualHeight = 0;

    void Awake() override;
    void Update() override;

    float GetHeight() const { return height; }
    float GetWidth() const { return width; }
    // Fits to the engine's canvas when its size differs from the one fitted last.
    void UpdateCamera();
    // Fits to a screen of this size; nothing for a size of 0 or less.
    void Fit(int screenW, int screenH);

    // Called after every fit that ran; a handler goes with its owner.
    void AddScreenSizeListener(Component* owner, std::function<void()> handler);

private:
    void RaiseScreenSizeChanged();
    std::vector<std::pair<Ref<Component>, std::function<void()>>> onScreenSizeChanged_;
};

}  // namespace lumo
