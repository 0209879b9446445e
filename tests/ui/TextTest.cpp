#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/FontCache.h"
#include "platform/RenderFixture.h"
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

// Nothing is measured for a text nobody draws or asks about, and nothing again until it changes.
TEST_F(TextTest, ATextIsLaidOutWhenAskedOrDrawnAndOnlyAfterAChange) {
    Text* t = Make("Level 12", {400, 100});
    TextLabel* label = t->gameObject()->GetComponent<TextLabel>();
    ASSERT_TRUE(label);
    Frames(3);
    EXPECT_EQ(t->layouts(), 0);
    EXPECT_EQ(label->text, "");

    const float width = t->measuredSize().x;
    EXPECT_GT(width, 0.f);
    EXPECT_EQ(t->layouts(), 1);
    EXPECT_EQ(label->text, "Level 12");
    label->PrepareToDraw();
    Frames(3);
    EXPECT_EQ(t->lines(), (std::vector<std::string>{"Level 12"}));
    EXPECT_EQ(t->layouts(), 1);

    // Each change is laid out once, at the next ask or draw; a new colour is no new layout.
    struct Change {
        const char* what;
        std::function<void()> make;
        int layouts;
    };
    const Change changes[] = {
        {"text", [&] { t->text = "Level 12 of 16"; }, 2},
        {"box",
         [&] {
             t->gameObject()->GetComponent<UiElement>()->size = {150, 100};
         },
         3},
        {"size", [&] { t->fontSize = 30; }, 4},
        {"weight", [&] { t->bold = true; }, 5},
        {"colour",
         [&] {
             t->color = Color{1, 0, 0, 1};
         },
         5},
    };
    for (const Change& c : changes) {
        const int before = t->layouts();
        c.make();
        Frames(2);
        EXPECT_EQ(t->layouts(), before) << c.what << ": not drawn or asked yet";
        label->PrepareToDraw();
        label->PrepareToDraw();
        EXPECT_EQ(t->layouts(), c.layouts) << c.what;
    }
    EXPECT_EQ(label->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(label->fontSize, 30.f);
    EXPECT_TRUE(label->bold);
    EXPECT_EQ(t->lines().size(), 2u) << label->text;
    EXPECT_EQ(label->text, t->lines()[0] + "\n" + t->lines()[1]);

    // Drawn as a frame's late update would lay it out: not before it starts, not while switched off.
    Text* fresh = Make("Score", {400, 100});
    fresh->gameObject()->GetComponent<TextLabel>()->PrepareToDraw();
    EXPECT_EQ(fresh->layouts(), 0);
    t->enabled = false;
    t->text = "Paused";
    label->PrepareToDraw();
    EXPECT_EQ(t->layouts(), 5);
    EXPECT_NE(label->text, "Paused");
}

class TextDrawTest : public RenderTest {
protected:
    // Columns of the frame's red pixels inside a canvas rectangle; {-1, -1} when there are none.
    glm::ivec2 RedColumns(const RectF& r) const {
        glm::ivec2 span{-1, -1};
        for (int y = int(r.y); y < int(r.y + r.h); ++y)
            for (int x = int(r.x); x < int(r.x + r.w); ++x) {
                const Color p = frame->GetPixel(x, y);
                if (p.r > 0.6f && p.g < 0.2f && p.b < 0.2f) {
                    span.x = span.x < 0 ? x : std::min(span.x, x);
                    span.y = std::max(span.y, x);
                }
            }
        return span;
    }
};

// Nobody asks for the layout: the frame that draws the text has it made, once per change.
TEST_F(TextDrawTest, TheFrameThatDrawsATextLaysItOut) {
    GameObject* o = scene().Create("score");
    auto* box = o->AddComponent<UiElement>();
    box->size = {600, 80};
    Text* t = o->AddComponent<Text>("Score 42", 50.f, Color{1, 0, 0, 1});
    Render();
    const RectF r = box->ScreenRect();
    const glm::ivec2 first = RedColumns(r);
    ASSERT_GE(first.x, 0) << "the text is drawn";
    EXPECT_GT(first.y - first.x, 120);
    EXPECT_EQ(t->layouts(), 1);
    Render();
    EXPECT_EQ(t->layouts(), 1);
    t->text = "Score 4200";
    Render();
    EXPECT_EQ(t->layouts(), 2);
    const glm::ivec2 longer = RedColumns(r);
    EXPECT_GT(longer.y - longer.x, first.y - first.x + 30) << "two more digits";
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
