#pragma once
#include <algorithm>
#include <glm/glm.hpp>
#include <memory>

#include "platform/Image.h"

namespace lumo {

// A picture plus how it maps to world units: pixelsPerUnit (100 by default, so a 52-pixel ball
// picture is one ball across) and the pivot in 0..1 picture coordinates (centre by default).
struct Sprite {
    ImagePtr image;
    float pixelsPerUnit = 100.f;
    glm::vec2 pivot{0.5f, 0.5f};
    // A wide picture whose middle comes round and round (a dialog panel) keeps one round of it:
    // the picture's columns [repeatFrom, repeatTo) stand for the middle of a picture `fullWidth`
    // columns wide, laid side by side from repeatFrom on, with the rest of the picture after them.
    // 0: the picture is shown as it is.
    int fullWidth = 0;
    int repeatFrom = 0, repeatTo = 0;

    bool repeats() const {
        return image && fullWidth > image->width() && repeatFrom >= 0 && repeatTo > repeatFrom &&
               repeatTo <= image->width();
    }
    // The width of the picture as shown, in its own pixels.
    int shownWidth() const { return repeats() ? fullWidth : image ? image->width() : 0; }
    glm::vec2 worldSize() const {
        return image ? glm::vec2(shownWidth(), image->height()) / pixelsPerUnit : glm::vec2(0.f);
    }
    // The picture's opaque middle in the columns of the picture as shown.
    Image::Core ShownCore() const {
        if (!image) return {};
        Image::Core c = image->OpaqueCore();
        if (!repeats() || c.empty()) return c;
        // Columns before the end of the first round are shown where they are; those after it lie
        // `shift` further right. A core that holds the whole round holds every round.
        const int shift = fullWidth - image->width();
        if (c.x1 <= repeatTo && !(c.x1 == repeatTo && c.x0 <= repeatFrom)) return c;
        if (c.x0 > repeatFrom) c.x0 = std::max(c.x0, repeatTo) + shift;
        c.x1 += shift;
        return c;
    }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace lumo
