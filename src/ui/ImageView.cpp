/*
 * Draws a sprite fitted and centred in its rectangle, or sizes the element to the sprite.
 */
#include "ui/ImageView.h"

#include <algorithm>

namespace lumo {

RectF ImageView::DrawnRect(const RectF& rect) const {
    const Image* img = sprite && sprite->image ? sprite->image.get() : nullptr;
    if (!preserveAspect || !img || img->width() <= 0 || img->height() <= 0 || rect.w <= 0 || rect.h <= 0)
        return rect;
    // The tighter axis sets the scale: a 200 x 100 picture in a 300 x 300 rectangle gets k = 1.5
    // and is drawn 300 x 150, 75 down from the top.
    const float k = std::min(rect.w / float(img->width()), rect.h / float(img->height()));
    const float w = img->width() * k, h = img->height() * k;
    return {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
}

void ImageView::Draw(RenderBackend& backend, const RectF& rect) const {
    UiImage::Draw(backend, DrawnRect(rect));
}

void ImageView::SetNativeSize() {
    if (sprite && sprite->image) size = {float(sprite->image->width()), float(sprite->image->height())};
}

}  // namespace lumo
