#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.h"
#include "platform/RectF.h"
#include "platform/Screen.h"

namespace lumo {

class RenderBackend;
class Scene;

// A rectangle on the UI canvas (pixels, x right, y down), drawn after the world. The canvas is the
// 1080 x 1920 design area fitted to the screen's shape (Screen): a tall window has a taller canvas.
// Layout: the `anchor` point of the parent element's rectangle (or of the whole canvas, for an element
// with no UiElement above it; 0,0 top-left .. 1,1 bottom-right), moved by `position`, is where this
// element's `pivot` sits, so a root anchored at the top stays at the top of any canvas. The object's local
// scale scales the element (and its children) about that pivot; the transform's position and rotation are not
// used on the canvas. Draw order: root elements by sortOrder, each followed by its children (by sortOrder,
// then creation order), so a child draws over its parent. This base draws nothing: it is a container or an
// invisible hit area.
class UiElement : public Component {
public:
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.f};
    glm::vec2 size{100.f, 100.f};
    glm::vec2 pivot{0.5f, 0.5f};
    // Counted by the "is the pointer over UI" test.
    bool raycastTarget = true;
    int sortOrder = 0;
    // Takes its parent's whole rectangle (the whole canvas, for a root) whatever anchor, position and
    // size say: dimming layers, the fader.
    bool fillParent = false;

    // The design size, the unit of layout.
    static constexpr float kCanvasWidth = float(Screen::DESIGN_WIDTH);
    static constexpr float kCanvasHeight = float(Screen::DESIGN_HEIGHT);
    // The running engine's canvas now (the design size without an engine).
    static glm::vec2 CanvasSize();

    UiElement();
    ~UiElement() override;

    // Where the element is on the canvas now, after the layout and scales of its parents.
    RectF ScreenRect() const;
    // The nearest UiElement on an ancestor object, or nullptr.
    UiElement* ParentElement() const;

    virtual void Draw(RenderBackend& backend, const RectF& rect) const {}

    // Active, enabled elements of `scene` in draw order (last is on top).
    static std::vector<UiElement*> InDrawOrder(const Scene& scene);
    // The topmost raycast target of the current scene under a canvas point, or nullptr.
    static UiElement* RaycastAt(glm::vec2 canvasPoint);
    static bool AnyRaycastTargetAt(glm::vec2 canvasPoint) { return RaycastAt(canvasPoint) != nullptr; }

private:
    struct Layout {
        RectF rect;          // unscaled, in the frame of the parent's children
        glm::vec2 scale{1};  // canvas = frame * scale + offset, for this element's children
        glm::vec2 offset{0};
        RectF screen;
    };
    Layout ComputeLayout() const;
};

}  // namespace lumo
