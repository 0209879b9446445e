#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/TextLabel.h"

namespace lumo {

class UiElement;

// Text laid out in its object's UiElement: broken into lines at spaces (and inside a word too long
// for a line) to the element's width, and, with shrinkToFit, drawn at the largest size from fontSize
// down to minFontSize whose lines fit the element. It measures with the game's font and hands the
// finished lines to the TextLabel on the same object (made when missing), which draws them.
// Sizes are layout pixels of the element, so a scaled dialog scales its text without re-fitting.
// The layout is made when the label is about to be drawn or someone asks for the lines or sizes,
// and only when something it depends on changed: a run that draws nothing measures nothing.
class Text : public Component {
public:
    std::string text;
    float fontSize = 40;
    float minFontSize = 12;
    bool bold = false;
    bool wrap = true;
    bool shrinkToFit = false;
    Color color = Color::White();
    TextLabel::Alignment alignment = TextLabel::Alignment::Center;

    Text() = default;
    explicit Text(std::string t, float size = 40, Color c = Color::White())
        : text(std::move(t)), fontSize(size), color(c) {}

    void Awake() override;
    void OnDestroy() override;

    // Lays the text out now if anything it depends on changed, and hands the result to the label.
    // Const: the layout is a cache of what the settings above make.
    void Refresh() const;
    // Refresh, where frames are drawn with pixels (a window, a screenshot): a text made while the
    // scene is built has its lines ready for the first frame that shows it. A run that draws
    // nothing leaves it to the first ask.
    void RefreshWhereDrawn();
    // These lay the text out first when it is out of date.
    int fittedFontSize() const;
    const std::vector<std::string>& lines() const;
    // Width and height of the laid-out lines at the fitted size.
    glm::vec2 measuredSize() const;
    // How many layouts were made so far (each one measures the text with the font).
    int layouts() const { return layouts_; }

    // Lines of `text` at that size, none wider than `width` (0: break only at '\n').
    static std::vector<std::string> Wrap(const std::string& text, int pixelSize, bool bold, float width);
    // Width and height of lines as the label draws them.
    static glm::vec2 Measure(const std::vector<std::string>& lines, int pixelSize, bool bold);

private:
    // What the last layout was made for.
    struct Layout {
        int top = 0, bottom = 0;
        bool bold = false;
        float wrapWidth = 0, height = 0;
        bool operator==(const Layout&) const = default;
    };
    mutable bool laidOut_ = false;
    mutable int layouts_ = 0;
    mutable Layout layout_;
    mutable std::string laidText_;
    mutable int fitted_ = 0;
    mutable std::vector<std::string> lines_;
    mutable std::string joined_;
    mutable glm::vec2 measured_{0.f};
};

}  // namespace lumo
