/*
 * Keeps one rendered image per label and asks FontCache for another only when a key built from its
 * inputs changes.
 */
#include "platform/TextLabel.h"

#include <cmath>

#include "platform/FontCache.h"

namespace lumo {

ImagePtr TextLabel::Rasterized() {
    int size = std::isfinite(fontSize) ? int(std::lround(fontSize)) : 0;
    // Sizes are rounded first, so 39.8 and 40.2 share an image.
    std::string key = std::to_string(size) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
                      std::to_string(int(alignment)) + "/" + text;
    if (key != key_) {
        key_ = key;
        image_ =
            FontCache::Instance().Rasterize(text, size, bold, wrapWidth, FontCache::Align(int(alignment)));
    }
    return image_;
}

}  // namespace lumo
