#include <string>
#include <vector>

#include "platform/Time.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/UiFixture.h"

namespace lumo::test {
namespace {

// A 400 x 1000 viewport at (100, 200) over a list of `items` rows of 100 pixels.
class ScrollViewTest : public UiTest {
protected:
    ScrollView* view = nullptr;
    UiElement* content = nullptr;
    std::vector<GameObject*> rows;
    std::vector<std::string> clicks;

    void Make(int items) {
        UiImage* viewport = Box("viewport", {100, 200, 400, 1000});
        view = viewport->gameObject()->AddComponent<ScrollView>();
        content = Box<UiElement>("content", {0, 0, 400, items * 100.f}, viewport->gameObject());
        view->content = content;
        for (int i = 0; i < items; ++i) {
            auto* row = Box("row" + std::to_string(i), {0, i * 100.f, 400, 100}, content->gameObject());
            auto* b = row->gameObject()->AddComponent<Button>();
            b->AddListener([this, i] { clicks.push_back("row" + std::to_string(i)); });
            rows.push_back(row->gameObject());
        }
        engine.input().PushPointerMove({300, 700});
        Frames(1);
    }
    float Offset() const { return view->scrollOffset().y; }
    // A drag straight up by `dy` over `frames` frames, released at once; returns the offset just
    // before the release.
    float Fling(float dy, int frames) {
        glm::vec2 p{300, 1000};
        Down(p);
        for (int i = 1; i <= frames; ++i) Move(p - glm::vec2(0, dy * i / frames));
        const float held = Offset();
        Up(p - glm::vec2(0, dy));
        return held;
    }
};

TEST_F(ScrollViewTest, TheWheelScrollsByItsStepWithinTheList) {
    Make(30);  // 3000 pixels in 1000: 2000 to scroll
    Wheel(-2);
    EXPECT_FLOAT_EQ(Offset(), 240.f);
    EXPECT_EQ(content->ScreenRect().y, 200.f - 240.f);
    Wheel(1);
    EXPECT_FLOAT_EQ(Offset(), 120.f);
    Wheel(5);
    EXPECT_FLOAT_EQ(Offset(), 0.f);
    Wheel(-100);
    EXPECT_FLOAT_EQ(Offset(), 2000.f);
    EXPECT_FLOAT_EQ(view->scrollOffset().x, 0.f);  // vertical only
    // The wheel over something else scrolls nothing.
    view->SetScrollOffset({0, 500});
    Frames(1);
    engine.input().PushPointerMove({800, 800});
    Wheel(-1);
    EXPECT_FLOAT_EQ(Offset(), 500.f);
}

TEST_F(ScrollViewTest, ADragMovesTheListTakesThePressFromTheRowAndCoastsToAStop) {
    Make(30);
    // The list follows the pointer from the press point: the drag threshold is not lost.
    EXPECT_FLOAT_EQ(Fling(300, 10), 300.f);
    EXPECT_TRUE(clicks.empty());  // the drag took the press
    const float released = Offset();
    EXPECT_GT(view->velocity().y, 0.f);
    std::vector<float> coast;
    for (int i = 0; i < 300 && view->velocity().y != 0.f; ++i) {
        Frames(1);
        coast.push_back(Offset());
    }
    ASSERT_GT(coast.size(), 10u);
    EXPECT_EQ(view->velocity().y, 0.f);
    for (size_t i = 1; i < coast.size(); ++i) EXPECT_GE(coast[i], coast[i - 1]);
    EXPECT_GT(coast.back(), released + 100.f);
    // A tap on a row still clicks it, and the same fling again coasts the same way.
    const float stopped = Offset();
    Tap({300, 250});
    EXPECT_EQ(clicks.size(), 1u);
    view->SetScrollOffset({0, 0});
    Fling(300, 10);
    for (int i = 0; i < 300 && view->velocity().y != 0.f; ++i) Frames(1);
    EXPECT_FLOAT_EQ(Offset(), stopped);
}

TEST_F(ScrollViewTest, CoastingWorksWhilePlayIsPausedAndStopsAtTheEnd) {
    Make(12);  // 200 pixels to scroll
    Time::timeScale = 0;
    Fling(150, 5);
    for (int i = 0; i < 120; ++i) Frames(1);
    EXPECT_FLOAT_EQ(Offset(), 200.f);
    EXPECT_EQ(view->velocity().y, 0.f);
    // A press stops the coasting at once.
    view->SetScrollOffset({0, 0});
    Fling(150, 5);
    const float atRelease = Offset();
    Down({300, 1000});
    Frames(10);
    EXPECT_FLOAT_EQ(Offset(), atRelease);
}

TEST_F(ScrollViewTest, RowsFarOutsideTheViewportAreSwitchedOffAndComeBack) {
    Make(200);
    rows[3]->SetActive(false);  // hidden by its owner
    view->SetScrollOffset({0, 0});
    // Viewport 1000 high, margin 100: rows 0..10 are near it.
    EXPECT_TRUE(rows[10]->activeSelf());
    EXPECT_FALSE(rows[11]->activeSelf());
    EXPECT_FALSE(rows[199]->activeSelf());
    view->SetScrollOffset({0, 19000});
    EXPECT_FALSE(rows[0]->activeSelf());
    EXPECT_TRUE(rows[199]->activeSelf());
    EXPECT_TRUE(rows[189]->activeSelf());
    view->SetScrollOffset({0, 0});
    EXPECT_TRUE(rows[0]->activeSelf());
    EXPECT_FALSE(rows[3]->activeSelf());  // the list never shows what it did not hide
    view->cullItems = false;
    view->SetScrollOffset({0, 0});
    EXPECT_TRUE(rows[199]->activeSelf());
}

}  // namespace
}  // namespace lumo::test
