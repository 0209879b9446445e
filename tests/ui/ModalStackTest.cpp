#include <string>
#include <vector>

#include "platform/CircleCollider.h"
#include "platform/PointerHandler.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "ui/Button.h"
#include "ui/ModalStack.h"
#include "ui/UiFixture.h"
#include "ui/UiMotion.h"

namespace lumo::test {
namespace {

// Something on the play field: pressed through its volume, and a shooter-like reader of the pointer
// that fires while the pointer is down and the UI neither covers nor holds it.
struct FieldThing : Component, PointerHandler {
    std::vector<std::string>* log = nullptr;
    void OnMouseDown() override { log->push_back("field:down"); }
    void Update() override {
        const Input& in = Engine::Current().input();
        if (in.GetPointer() && !in.pointerCaptured() && !UiElement::AnyRaycastTargetAt(in.pointerPosition()))
            log->push_back("field:fire");
    }
};

class ModalStackTest : public UiTest {
protected:
    std::vector<std::string> log;
    ModalStack* modals = nullptr;
    GameObject* field = nullptr;
    const glm::vec2 fieldPoint{540, 1500};  // world (0, -5.4)

    void SetUp() override {
        UiTest::SetUp();
        modals = ModalStack::Ensure(scene());
        field = scene().Create("field");
        field->transform().SetPosition({0, -5.4f, 0});
        field->AddComponent<CircleCollider>(1.f);
        field->AddComponent<FieldThing>()->log = &log;
    }

    Button* MakeButton(const std::string& name, RectF r, GameObject* parent = nullptr) {
        auto* b = Box(name, r, parent)->gameObject()->AddComponent<Button>();
        b->AddListener([this, name] { log.push_back(name + ":click"); });
        return b;
    }
    // A dialog in the middle of the canvas with one button.
    GameObject* Dialog() {
        UiImage* panel = Box("dialog", {240, 660, 600, 600});
        MakeButton("dialogOk", {200, 400, 200, 100}, panel->gameObject());  // canvas 440..640, 1060..1160
        return panel->gameObject();
    }
};

TEST_F(ModalStackTest, ADialogAnimatesInWhilePlayIsPaused) {
    Time::timeScale = 0;
    GameObject* dialog = Dialog();
    modals->Push(dialog);
    UiMotion::PopIn(dialog, 0.25f, 0.5f);
    std::vector<float> scales;
    for (int i = 0; i < 16; ++i) {
        Frames(1);
        scales.push_back(dialog->transform().localScale.x);
    }
    EXPECT_FLOAT_EQ(Time::time(), 0.f);
    EXPECT_GT(scales[0], 0.5f);
    EXPECT_GT(scales[7], scales[0]);
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.f);  // ease-out back overshoots
    EXPECT_FLOAT_EQ(scales.back(), 1.f);
    EXPECT_FALSE(Tween::IsTweening(dialog));
    // Its button works in the paused game.
    Tap({540, 1110});
    EXPECT_EQ(log, (std::vector<std::string>{"dialogOk:click"}));
}

TEST_F(ModalStackTest, APressOnTheFieldUnderAnOpenDialogReachesNothing) {
    MakeButton("pause", {0, 1400, 1080, 100});  // a widget on the canvas under the dialog
    Frames(1);
    Down(fieldPoint);
    Frames(1);
    Up(fieldPoint);
    EXPECT_EQ(log, (std::vector<std::string>{"field:down", "field:fire", "field:fire"}));
    log.clear();

    GameObject* dialog = Dialog();
    modals->Push(dialog);
    Frames(1);
    EXPECT_TRUE(engine.input().pointerCaptured());
    Down(fieldPoint);
    Frames(2);
    Up(fieldPoint);
    Tap({540, 1450});  // the button under the dialog
    EXPECT_TRUE(log.empty()) << log.front();
    Tap({540, 1110});
    EXPECT_EQ(log, (std::vector<std::string>{"dialogOk:click"}));

    // A destroyed dialog leaves the stack, and the field hears the pointer again.
    log.clear();
    scene().Destroy(dialog);
    Frames(1);
    EXPECT_FALSE(modals->IsOpen());
    EXPECT_FALSE(engine.input().pointerCaptured());
    Tap({540, 1450});
    Down(fieldPoint);
    Up(fieldPoint);
    EXPECT_EQ(log, (std::vector<std::string>{"pause:click", "field:down", "field:fire"}));
}

TEST_F(ModalStackTest, OnlyTheTopModalHearsThePointerAndEachRootIsDrawnAboveTheLast) {
    GameObject* lower = Dialog();
    modals->Push(lower);
    UiImage* upper = Box("confirm", {0, 0, 1080, 300});
    MakeButton("yes", {0, 0, 200, 200}, upper->gameObject());
    modals->Push(upper->gameObject());
    Frames(1);
    EXPECT_EQ(modals->top(), upper->gameObject());
    EXPECT_EQ(modals->count(), 2u);
    EXPECT_LT(lower->GetComponent<UiElement>()->sortOrder, upper->sortOrder);
    Tap({540, 1110});  // the lower dialog's button, still visible
    Tap({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"yes:click"}));
    modals->Remove(upper->gameObject());
    Tap({540, 1110});
    EXPECT_EQ(log.back(), "dialogOk:click");
    // Pushing an open modal again brings it to the top.
    modals->Push(upper->gameObject());
    modals->Push(lower);
    EXPECT_EQ(modals->top(), lower);
    EXPECT_EQ(modals->count(), 2u);
}

TEST_F(ModalStackTest, APressThatBeganOnTheUiKeepsThePointerFromTheFieldUntilReleased) {
    MakeButton("booster", {0, 1400, 200, 100});
    Frames(1);
    Down({100, 1450});
    Move(fieldPoint);  // dragged off onto the field
    Frames(1);
    EXPECT_TRUE(engine.input().pointerCaptured());
    Up(fieldPoint);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_FALSE(engine.input().pointerCaptured());
}

}  // namespace
}  // namespace lumo::test
