#include <string>
#include <vector>

#include "platform/FontCache.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"

namespace lumo::test {
namespace {

class TextTest : public UiTest {
protected:
    Text* Make(const std::string& s, glm::vec2 size) {
        UiElement* e = Box<UiElement>("text", {0, 0, size.x, size.y});
        return e->gameObject()->AddComponent<Text>(s, 40.f);
    }
    static int Width(const std::string& s, int px) { return FontCache::Instance().TextWidth(s, px, false); }
};

TEST_F(TextTest, LinesBreakAtSpacesToTheWidthMeasuredWithTheFont) {
    const std::string s = "Too many balls fell into the hole, try again";
    ASSERT_GT(Width(s, 40), 400) << "the game's font is needed";
    // The measure is the picture the label draws.
    ImagePtr one = FontCache::Instance().Rasterize("Level complete", 40, false, 0, FontCache::Align::Left);
    ASSERT_TRUE(one);
    EXPECT_EQ(Width("Level complete", 40), one->width());
    EXPECT_EQ(Text::Measure({"Level complete"}, 40, false).y, float(one->height()));

    Text* t = Make(s, {400, 400});
    Frames(1);
    const auto& lines = t->lines();
    ASSERT_GT(lines.size(), 1u);
    std::string rejoined;
    for (const std::string& l : lines) {
        EXPECT_LE(Width(l, 40), 400) << l;
        rejoined += (rejoined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(rejoined, s);
    // Each line is as long as it can be: the next word would not fit.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
        EXPECT_GT(Width(lines[i] + " " + next, 40), 400);
    }
    TextLabel* label = t->gameObject()->GetComponent<TextLabel>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text.find(lines[1]), lines[0].size() + 1);
    EXPECT_EQ(label->wrapWidth, 0);

    // Breaks at '\n' stay, a word too long for a line is cut, and no wrap keeps one line.
    EXPECT_EQ(Text::Wrap("a\nb", 40, false, 400), (std::vector<std::string>{"a", "b"}));
    const auto cut = Text::Wrap("Wwwwwwwwwwwwwwwwwwww", 40, false, 200);
    ASSERT_GT(cut.size(), 1u);
    for (const std::string& l : cut) EXPECT_LE(Width(l, 40), 200);
    EXPECT_EQ(Text::Wrap(s, 40, false, 0), (std::vector<std::string>{s}));
}

TEST_F(TextTest, ShrinkToFitTakesTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        glm::vec2 box;
        bool wrap;
    };
    for (const Case& c : {Case{"Tap for the next level", {300, 60}, false},
                          Case{"Every track is cleared, well played", {360, 120}, true},
                          Case{"Succesful", {600, 100}, false}}) {
        Text* t = Make(c.text, c.box);
        t->wrap = c.wrap;
        t->shrinkToFit = true;
        t->minFontSize = 8;
        Frames(1);
        const int px = t->fittedFontSize();
        SCOPED_TRACE(c.text);
        EXPECT_LE(t->measuredSize().x, c.box.x);
        EXPECT_LE(t->measuredSize().y, c.box.y);
        EXPECT_EQ(t->gameObject()->GetComponent<TextLabel>()->fontSize, float(px));
        if (px < 40) {
            const float wrapWidth = c.wrap ? c.box.x : 0.f;
            const glm::vec2 bigger =
                Text::Measure(Text::Wrap(c.text, px + 1, false, wrapWidth), px + 1, false);
            EXPECT_TRUE(bigger.x > c.box.x || bigger.y > c.box.y) << px;
        }
    }
    // Text that fits keeps its size; text that cannot fit stops at the smallest size.
    Text* roomy = Make("Ok", {400, 100});
    roomy->shrinkToFit = true;
    Text* cramped = Make("Not enough rubies, please buy more.", {40, 10});
    cramped->shrinkToFit = true;
    cramped->minFontSize = 14;
    Frames(1);
    EXPECT_EQ(roomy->fittedFontSize(), 40);
    EXPECT_EQ(cramped->fittedFontSize(), 14);
    // A new text is laid out again.
    cramped->text = "Ok";
    cramped->gameObject()->GetComponent<UiElement>()->size = {400, 100};
    Frames(1);
    EXPECT_EQ(cramped->fittedFontSize(), 40);
    EXPECT_EQ(cramped->gameObject()->GetComponent<TextLabel>()->text, "Ok");
}

TEST_F(TextTest, AnImageViewKeepsItsPictureProportions) {
    ImageView* v = Box<ImageView>("icon", {0, 0, 300, 100});
    v->sprite = std::make_shared<Sprite>();
    v->sprite->image = std::make_shared<Image>(40, 20);
    EXPECT_EQ(v->DrawnRect({0, 0, 300, 100}), (RectF{0, 0, 300, 100}));
    v->preserveAspect = true;
    EXPECT_EQ(v->DrawnRect({0, 0, 300, 100}), (RectF{50, 0, 200, 100}));
    EXPECT_EQ(v->DrawnRect({0, 0, 100, 300}), (RectF{0, 125, 100, 50}));
    v->SetNativeSize();
    EXPECT_EQ(v->size, (glm::vec2{40, 20}));
}

}  // namespace
}  // namespace lumo::test
