#pragma once
#include "platform/UiImage.h"

namespace lumo {

// A UI picture: a UiImage that can keep its sprite's proportions (fitted inside its rectangle and
// centred) and take the sprite's own size.
class ImageView : public UiImage {
public:
    bool preserveAspect = false;

    void Draw(RenderBackend& backend, const RectF& rect) const override;
    // The largest rectangle of the sprite's proportions inside `rect`, centred; `rect` without a sprite.
    RectF DrawnRect(const RectF& rect) const;
    // The element's size becomes the sprite's size in pixels.
    void SetNativeSize();
};

}  // namespace lumo
