#pragma once
#include "platform/Ref.h"
#include "platform/UiElement.h"
#include "ui/UICameraListener.h"

namespace lumo {

// Bars that hide the screen outside the layout area: left and right when the screen is wider than
// the area, below when it is taller, above only when it is much taller (the top usually holds the
// score bar and reads fine over the field). The bars' heights are the designer's.
class Cover : public UICameraListener {
public:
    Ref<UiElement> left, right, above, below;

    // Margins of at most this many pixels count as none.
    static constexpr float MARGIN_EPSILON = 0.0001f;
    static constexpr float ABOVE_MARGIN = 300;
    // The width a bar takes once it is as wide as the margin already.
    static constexpr float WIDE_BAR_LANDSCAPE = 400;
    static constexpr float WIDE_BAR_PORTRAIT = 800;

protected:
    void Refit(const UICamera& camera) override;
};

}  // namespace lumo
