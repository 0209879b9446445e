#pragma once
#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Image.h"

namespace lumo {

// A line (or lines) of text. On an object that has a UiElement it is drawn inside that element's
// rectangle on the UI canvas (aligned horizontally, centred vertically); otherwise it is drawn in the
// world at the object's position, one text pixel per canvas pixel at the default camera, sorted with
// the sprites. `alignment` also picks which edge sits on the position in the world.
class TextLabel : public Component {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    float fontSize = 40;  // canvas pixels
    Color color = Color::White();
    Alignment alignment = Alignment::Center;
    bool bold = false;
    int wrapWidth = 0;  // canvas pixels; 0 breaks lines only at '\n'
    int sortingLayer = 0;
    int sortingOrder = 0;

    TextLabel() = default;
    explicit TextLabel(std::string t, float size = 40, Color c = Color::White())
        : text(std::move(t)), fontSize(size), color(c) {}

    // Run just before the label is drawn: whatever lays its text out (a Text on the same object)
    // does it here, so text that is never drawn is never measured.
    std::function<void()> beforeDraw;
    void PrepareToDraw() {
        if (beforeDraw) beforeDraw();
    }

    // The text as white glyphs on transparent (drawn tinted by `color`); made again only when the
    // text, size, weight, wrap or alignment change. nullptr when there is nothing to draw.
    ImagePtr Rasterized();

private:
    ImagePtr image_;
    std::string key_;
};

}  // namespace lumo
