#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/PressSink.h"
#include "ui/UiFixture.h"

namespace lumo::test {
namespace {

SpritePtr Picture(int w = 4, int h = 4) {
    auto s = std::make_shared<Sprite>();
    s->image = std::make_shared<Image>(w, h);
    return s;
}

class ButtonTest : public UiTest {
protected:
    Button* Make(const std::string& name, RectF r, std::vector<std::string>* log,
                 GameObject* parent = nullptr) {
        UiImage* img = Box(name, r, parent);
        img->color = {0.5f, 1.f, 1.f, 1.f};
        auto* b = img->gameObject()->AddComponent<Button>();
        if (log) b->AddListener([log, name] { log->push_back(name); });
        return b;
    }
};

TEST_F(ButtonTest, LooksFollowNormalPressedAndDisabled) {
    std::vector<std::string> clicks;
    Button* b = Make("ok", {100, 100, 200, 100}, &clicks);
    UiImage* img = b->gameObject()->GetComponent<UiImage>();
    const SpritePtr normal = Picture(), pressed = Picture(), disabled = Picture();
    img->sprite = normal;
    b->pressedSprite = pressed;
    b->disabledSprite = disabled;
    b->pressedColor = {0.5f, 0.5f, 0.5f, 1.f};
    b->disabledColor = {1.f, 1.f, 1.f, 0.25f};
    Frames(1);
    EXPECT_EQ(b->state(), Button::State::Normal);
    EXPECT_EQ(img->color, (Color{0.5f, 1.f, 1.f, 1.f}));  // the image's own colour is the base

    Down({150, 150});
    EXPECT_EQ(b->state(), Button::State::Pressed);
    EXPECT_EQ(img->color, (Color{0.25f, 0.5f, 0.5f, 1.f}));
    EXPECT_EQ(img->sprite, pressed);
    Move({600, 150});  // held but off the button: back to normal, and no click on release there
    EXPECT_EQ(b->state(), Button::State::Normal);
    EXPECT_EQ(img->sprite, normal);
    Move({160, 160});
    EXPECT_EQ(b->state(), Button::State::Pressed);
    Up({600, 150});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(b->state(), Button::State::Normal);

    Tap({150, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));

    b->interactable = false;
    Frames(1);
    EXPECT_EQ(b->state(), Button::State::Disabled);
    EXPECT_EQ(img->color, (Color{0.5f, 1.f, 1.f, 0.25f}));
    EXPECT_EQ(img->sprite, disabled);
    Tap({150, 150});
    EXPECT_EQ(clicks.size(), 1u);
    b->interactable = true;
    Frames(1);
    EXPECT_EQ(img->sprite, normal);
    EXPECT_EQ(img->color, (Color{0.5f, 1.f, 1.f, 1.f}));
}

TEST_F(ButtonTest, PressesGoToTheTopmostButtonAndChildrenPassThemUp) {
    std::vector<std::string> clicks;
    Button* under = Make("under", {0, 0, 400, 400}, &clicks);
    Button* over = Make("over", {100, 100, 100, 100}, &clicks);
    // A label child (no widget of its own) passes its press to the button it sits in.
    Box<UiElement>("label", {0, 0, 50, 50}, over->gameObject());
    Box<UiElement>("badge", {0, 0, 50, 50}, under->gameObject())->position = {300, 300};
    Frames(1);
    Tap({150, 150});
    Tap({120, 120});  // on the label: over's own rect, so it is the topmost
    Tap({320, 320});  // on under's badge
    Tap({350, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "over", "under", "under"}));
    // A disabled button on top keeps the press from the one under it.
    over->interactable = false;
    Tap({150, 150});
    EXPECT_EQ(clicks.size(), 4u);
}

TEST_F(ButtonTest, AListenerThatDestroysTheButtonStopsTheOthers) {
    std::vector<std::string> calls;
    Button* b = Make("close", {0, 0, 100, 100}, nullptr);
    b->AddListener([&] {
        calls.push_back("first");
        scene().Destroy(b->gameObject());
    });
    b->AddListener([&] { calls.push_back("second"); });
    const uint64_t removed = b->AddListener([&] { calls.push_back("removed"); });
    b->RemoveListener(removed);
    Frames(1);
    Tap({50, 50});
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

// Destroys a button during Update, in the same frame as a pointer event.
struct Destroyer : Component {
    Ref<GameObject> target;
    bool armed = false;
    void Update() override {
        if (armed && target) gameObject()->scene()->Destroy(target.get());
    }
};

TEST_F(ButtonTest, APressOnAButtonDestroyedInTheSameFrameDoesNothing) {
    std::vector<std::string> clicks;
    Button* under = Make("under", {0, 0, 400, 400}, &clicks);
    Button* b = Make("doomed", {100, 100, 100, 100}, &clicks);
    auto* d = scene().Create("destroyer")->AddComponent<Destroyer>();
    d->target = b->gameObject();
    Frames(1);
    // Pressed, then destroyed in the frame of the press: the release clicks nothing, not even
    // the button that is now under the pointer.
    d->armed = true;
    Down({150, 150});
    EXPECT_FALSE(d->target);
    Up({150, 150});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(UiEventSystem::Ensure()->pressed(), nullptr);

    // Destroyed before the frame's pointer pass: the press never reaches it.
    Button* second = Make("second", {100, 100, 100, 100}, &clicks);
    Frames(1);
    // Held as a handle: the raw pointer is freed at the end of the frame.
    Ref<Button> secondRef(second);
    scene().Destroy(second->gameObject());
    Down({150, 150});
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(UiEventSystem::Ensure()->pressed(), static_cast<Widget*>(under));
    Up({150, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));
}

// What is drawn on a face (here a label two levels down) goes down while the face shows pressed and
// back up whenever it stops: a release, the pointer sliding off, the button turned off while held.
TEST_F(ButtonTest, TheLabelOnAFaceSinksWhileTheButtonShowsPressed) {
    Button* b = Make("play", {100, 100, 300, 120}, nullptr);
    GameObject* holder = scene().Create("holder", b->gameObject());
    UiElement* label = Box<UiElement>("label", {20, 10, 200, 60}, holder);
    label->gameObject()->AddComponent<PressSink>()->depth = 6.f;
    std::vector<bool> told;
    b->AddPressListener([&](bool pressed) { told.push_back(pressed); });
    Frames(1);
    const glm::vec2 rest = label->position, sunk = rest + glm::vec2(0.f, 6.f);

    struct Step {
        const char* what;
        std::function<void()> act;
        glm::vec2 want;
    };
    const Step steps[] = {
        {"pressed",
         [&] {
             Down({150, 150});
         },
         sunk},
        {"held on it", [&] { Frames(3); }, sunk},
        {"slid off",
         [&] {
             Move({600, 150});
         },
         rest},
        {"slid back",
         [&] {
             Move({160, 160});
         },
         sunk},
        {"released",
         [&] {
             Up({160, 160});
         },
         rest},
        {"pressed again",
         [&] {
             Down({150, 150});
         },
         sunk},
        {"turned off while held",
         [&] {
             b->interactable = false;
             Frames(1);
         },
         rest},
        {"released while off",
         [&] {
             Up({150, 150});
         },
         rest},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(label->position, s.want) << s.what;
    }
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(ButtonTest, PositionsReachTheCanvasThroughOneMapping) {
    std::vector<std::string> clicks;
    Make("corner", {0, 0, 100, 100}, &clicks);
    Frames(1);
    UiEventSystem* ui = UiEventSystem::Ensure();
    ui->canvasScale = {0.5f, 0.5f};
    ui->canvasOffset = {40, 0};
    EXPECT_EQ(ui->ToCanvas({90, 40}), (glm::vec2{100, 80}));
    Tap({60, 40});   // canvas (40, 80)
    Tap({100, 40});  // canvas (120, 80): beside it
    EXPECT_EQ(clicks, (std::vector<std::string>{"corner"}));
}

}  // namespace
}  // namespace lumo::test
