/*
 * Plays scripted pointer and back-key events into an engine and checks what a component sees of
 * them in Update. InputProbe adds one character and one position per frame, so index i in its
 * records belongs to frame i + 1. The table test builds a separate engine for each row, while the
 * position test uses the fixture's engine and probe.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/ScriptedInput.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

// What a game component sees of the pointer, one character per frame:
// D pressed this frame, H held, U released this frame, . nothing; and b when the back key went down.
struct InputProbe : Component {
    std::string pointer, back;
    std::vector<glm::vec2> positions;
    void Update() override {
        Input& in = Engine::Current().input();
        // The press and release edges are asked first, so a frame with an edge is recorded as D or
        // U even if the pointer also counts as held.
        pointer += in.GetPointerDown() ? 'D' : in.GetPointerUp() ? 'U' : in.GetPointer() ? 'H' : '.';
        back += in.GetBackDown() ? 'b' : '.';
        positions.push_back(in.pointerPosition());
    }
};

class ScriptedInputTest : public EngineTest {
protected:
    ScriptedInput& script() { return engine.GetOrAddSystem<ScriptedInput>(); }
    // Created with the fixture, after its EngineTest base, so the probe is in the scene before a
    // test runs its first frame.
    InputProbe* probe = scene().Create("probe")->AddComponent<InputProbe>();
};

struct ScriptCase {
    const char* name;
    std::function<void(ScriptedInput&)> script;
    std::string pointer;
    // Eight dots, one for each frame a row is stepped: by default no back press is expected.
    std::string back = "........";
};

TEST_F(ScriptedInputTest, EventsReachInputOnTheirFrames) {
    const glm::vec2 p{540, 960}, q{100, 200};
    using S = ScriptedInput;
    // Times become frames at 60 per second: 0.05 s is frame 3 and 0.1 s is frame 6. A tap is
    // released the frame after its press, so two taps due on frame 2 fill frames 2 to 5.
    const ScriptCase cases[] = {
        {"tap on frame 3", [&](S& s) { s.Tap(p, S::Frame(3)); }, "..DU...."},
        {"tap at 0.05 s is frame 3 at 60 fps", [&](S& s) { s.Tap(p, 0.05); }, "..DU...."},
        {"hold by frames", [&](S& s) { s.Hold(p, S::Frame(2), S::Frame(5)); }, ".DHHU..."},
        {"hold by time", [&](S& s) { s.Hold(p, 1 / 60.0, 4 / 60.0); }, "DHHU...."},
        {"key already past is due at once", [&](S& s) { s.Tap(p, S::Frame(0)); }, "DU......"},
        {"two taps due together take turns",
         [&](S& s) {
             s.Tap(p, S::Frame(2));
             s.Tap(q, S::Frame(2));
         },
         ".DUDU..."},
        {"key order, not insertion order",
         [&](S& s) {
             s.Up(p, 0.1);
             s.Down(p, 0.05);
         },
         "..DHHU.."},
        {"release without press is nothing", [&](S& s) { s.Up(p, S::Frame(2)); }, "........"},
        {"back key", [&](S& s) { s.Back(S::Frame(4)); }, "........", "...b...."},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;  // each case starts at frame 0 with its own input
        auto& s = fresh.GetOrAddSystem<ScriptedInput>();
        // The probe reads Engine::Current(), so the row relies on the fresh engine being the
        // current one while the fixture's engine also exists.
        auto* pr = fresh.scene().Create("probe")->AddComponent<InputProbe>();
        c.script(s);
        for (int i = 0; i < 8; ++i) fresh.Step(kStep);
        EXPECT_EQ(pr->pointer, c.pointer);
        EXPECT_EQ(pr->back, c.back);
        // Nothing may stay queued, not even the release that had no press to end.
        EXPECT_EQ(s.pending(), 0u);
    }
}

TEST_F(ScriptedInputTest, PositionsAreCanvasPixelsOfWorldPoints) {
    // Top centre of the field is the top centre of the canvas: y grows downwards on screen.
    glm::vec2 top = ScriptedInput::ScreenPoint({0.f, 9.6f, 0.f});
    // The world's origin is at y = 960 and 9.6 units up reaches y = 0, which makes 100 pixels per
    // unit.
    EXPECT_NEAR(top.x, 540.f, 1e-3f);
    EXPECT_NEAR(top.y, 0.f, 1e-3f);
    const glm::vec3 aim{-2.f, 3.5f, 0.f}, shot{1.25f, -4.f, 0.f};
    script().Move(ScriptedInput::ScreenPoint(aim), ScriptedInput::Frame(1));
    script().Hold(ScriptedInput::ScreenPoint(shot), ScriptedInput::Frame(2), ScriptedInput::Frame(3));
    Frames(3);
    // An assertion, because the loop below indexes positions: three characters mean three recorded
    // positions.
    ASSERT_EQ(probe->pointer, ".DU");
    const Camera& cam = engine.camera();
    for (int f = 0; f < 3; ++f) {
        glm::vec3 w = cam.ScreenToWorldPoint(probe->positions[f]);
        // Frame 1 only moves the pointer to aim; the press and the release on frames 2 and 3 both
        // happen at shot.
        glm::vec3 want = f == 0 ? aim : shot;
        EXPECT_NEAR(w.x, want.x, 1e-4f) << "frame " << f + 1;
        EXPECT_NEAR(w.y, want.y, 1e-4f) << "frame " << f + 1;
    }
}

}  // namespace
}  // namespace lumo::test
