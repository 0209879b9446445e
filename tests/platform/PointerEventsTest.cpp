/*
 * Checks how scripted pointer input reaches the handlers on objects in the scene. ScriptedInput
 * queues events for numbered frames, Frames runs the engine, and PointerEvents delivers to the
 * Listener, which writes entries such as "near:down@2" into the journal. Expected frame numbers
 * count the Frames calls made so far in a test, so adding or removing one shifts those after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/CircleCollider.h"
#include "platform/GameObject.h"
#include "platform/PointerEvents.h"
#include "platform/PointerHandler.h"
#include "platform/Scene.h"
#include "platform/ScriptedInput.h"
#include "platform/UiElement.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

// Writes what it hears, with the frame it heard it in, into a shared journal.
class Listener : public Component, public PointerHandler {
public:
    explicit Listener(std::vector<std::string>* journal) : journal_(journal) {}
    void OnMouseDown() override { Note("down"); }
    void OnMouseDrag() override { Note("drag"); }
    void OnMouseUp() override { Note("up"); }
    void OnPointerClick(glm::vec2) override { Note("click"); }

    // Records whether its object's Update already saw the press when it ran (the press comes first).
    bool pressedBeforeUpdate = false;
    bool sawDown = false;
    void Update() override {
        // Any Update after a press sets the flag, so it proves the order only if the test stops
        // after the frame of the press.
        if (sawDown && !pressedBeforeUpdate) pressedBeforeUpdate = true;
    }

private:
    void Note(const char* what) {
        if (std::string(what) == "down") sawDown = true;
        journal_->push_back(gameObject()->name + ":" + what + "@" + std::to_string(Time::frameCount()));
    }
    std::vector<std::string>* journal_;
};

class PointerTest : public EngineTest {
protected:
    std::vector<std::string> journal;
    ScriptedInput* script = nullptr;

    void SetUp() override {
        PointerEvents::Ensure();
        script = &engine.GetOrAddSystem<ScriptedInput>();
    }

    // A target without a handler still has a collider, so it can lie in the pointer's way without
    // hearing anything.
    GameObject* Target(const std::string& name, glm::vec3 at, float radius, bool handler = true) {
        GameObject* o = scene().Create(name);
        o->transform().SetPosition(at);
        o->AddComponent<CircleCollider>(radius);
        if (handler) o->AddComponent<Listener>(&journal);
        return o;
    }
    static glm::vec2 Screen(glm::vec3 world) { return ScriptedInput::ScreenPoint(world); }
};

TEST_F(PointerTest, PressDragReleaseGoToThePressedObject) {
    Target("near", {0, 0, -1}, 1.f);
    Target("far", {0, 0, 0}, 1.f);
    Target("plain", {0, 0, -2}, 1.f, /*handler=*/false);  // nearest, but nobody listens there
    Frames(1);
    script->Down(Screen({0.2f, 0, 0}), ScriptedInput::Frame(2));
    script->Move(Screen({3, 0, 0}), ScriptedInput::Frame(3));  // dragged off the object
    script->Up(Screen({3, 0, 0}), ScriptedInput::Frame(4));
    // Frames 2 to 5, since one frame has already run; the next script therefore starts at 6.
    Frames(4);
    // Drag and release stay with the object that took the press, but a release away from it gives
    // no click.
    EXPECT_EQ(journal, (std::vector<std::string>{"near:down@2", "near:drag@3", "near:up@4"}));

    // Released over it this time: a click as well.
    journal.clear();
    script->Tap(Screen({-0.3f, 0.3f, 0}), ScriptedInput::Frame(6));
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"near:down@6", "near:up@7", "near:click@7"}));
}

TEST_F(PointerTest, PressesMissingEveryVolumeOrOverUiPressNothing) {
    GameObject* target = Target("ball", {0, 0, 0}, 0.5f);
    GameObject* panel = scene().Create("panel");
    auto* ui = panel->AddComponent<UiElement>();
    ui->anchor = {0.f, 0.f};
    ui->pivot = {0.f, 0.f};
    ui->size = {200.f, 200.f};
    Frames(1);
    script->Tap(Screen({2, 2, 0}), ScriptedInput::Frame(2));  // beside it
    Frames(3);
    // Put the ball under the panel (top-left corner of the canvas).
    const glm::vec3 corner = engine.camera().ScreenToWorldPoint({50, 50});
    target->transform().SetPosition(corner);
    script->Tap({50, 50}, ScriptedInput::Frame(6));
    Frames(3);
    EXPECT_TRUE(journal.empty()) << journal.front();
    // With this off the panel lets the same tap through to the ball behind it, which shows that
    // the panel, not the ball's place, had blocked it.
    ui->raycastTarget = false;
    script->Tap({50, 50}, ScriptedInput::Frame(10));
    Frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"ball:down@10", "ball:up@11", "ball:click@11"}));
}

TEST_F(PointerTest, ThePressArrivesBeforeTheFramesUpdates) {
    GameObject* o = Target("cannon", {0, 0, 0}, 1.f);
    Frames(1);
    script->Down(Screen({0, 0, 0}), ScriptedInput::Frame(2));
    Frames(1);
    EXPECT_TRUE(o->GetComponent<Listener>()->pressedBeforeUpdate);
}

TEST_F(PointerTest, SecondaryButtonAndKeysHoldForOneFrame) {
    Input& in = engine.input();
    in.PushSecondaryDown();
    in.PushKeyDown(Input::Key::Space);
    // Input pushed between frames shows during the next one and is gone after the following frame.
    Frames(1);
    EXPECT_TRUE(in.GetSecondaryDown());
    EXPECT_TRUE(in.GetKeyDown(Input::Key::Space));
    EXPECT_FALSE(in.GetPointer());
    Frames(1);
    EXPECT_FALSE(in.GetSecondaryDown());
    EXPECT_FALSE(in.GetKeyDown(Input::Key::Space));
}

}  // namespace
}  // namespace lumo::test
