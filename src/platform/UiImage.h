#pragma once
#include <vector>

#include "platform/Color.h"
#include "platform/RenderBackend.h"
#include "platform/Sprite.h"
#include "platform/UiElement.h"

namespace lumo {

// A UI rectangle filled with a sprite (stretched to the rectangle) or, with no sprite, plain colour;
// tinted by `color`. `fillAmount` (0..1) shows part of it: a bar growing from one edge
// (Horizontal, Vertical) or a clock hand sweep around the centre (Radial360).
class UiImage : public UiElement {
public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Default: Left for Horizontal, Bottom for Vertical, Top for Radial360.
    enum class FillOrigin { Default, Left, Right, Bottom, Top };

    SpritePtr sprite;
    Color color = Color::White();
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Default;
    float fillAmount = 1.f;
    bool fillClockwise = true;  // Radial360 only

    void Draw(RenderBackend& backend, const RectF& rect) const override;

    // The sweep of a radial fill as a polygon (centre first, then the rim in sweep order). Angles
    // are taken in the rectangle's own 0..1 space, so a quarter fill is a quarter of any rectangle.
    static std::vector<glm::vec2> RadialFillPolygon(const RectF& rect, float fill, FillOrigin origin,
                                                    bool clockwise);
    // The part of `rect` a Horizontal or Vertical fill covers, and the matching part (0..1) of the picture.
    static void LinearFill(const RectF& rect, float fill, FillMethod method, FillOrigin origin, RectF& dest,
                           RectF& uv);
};

}  // namespace lumo
