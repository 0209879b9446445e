/*
 * Checks timed input scripts from their text to what a component reads in its update. Parsing
 * yields a list of events with times and line numbers, or an error that names the source and, for
 * a bad line, its number. Loading does the same from a file. A parsed script is then added to the
 * scripted input, which feeds the engine's input as frames run, and a probe component records what
 * arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ScriptedInput.h"
#include "platform/ScriptedInputFile.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace lumo::test {
namespace {

using Kind = ScriptedInputFile::Event::Kind;

// The text covers the loose forms the parser takes: a comment after an event, a CRLF ending,
// spaces around a line, two events at the same time, and a key name with a space in it. Lower-case
// "space" must give the same code as "Space".
TEST(InputScript, ReadsEveryKindOfEventWithCommentsAndBlankLines) {
    std::string error;
    const auto script = ScriptedInputFile::Parse(
        "# a short game\n"
        "\n"
        "0      move    540 900\n"
        "0.5    press   540.5 400   # on the chain\r\n"
        "0.5    release 0 0\n"
        "1.25   right   1079 1919\n"
        "2      key     Escape\n"
        "2      key     space\n"
        "3      key     AC Back\n"
        "  4    key     F11  \n",
        "play.txt", error);
    ASSERT_TRUE(script) << error;
    struct Want {
        Kind kind;
        double seconds;
        glm::vec2 position;
        std::string key;
        int line;
    } want[] = {
        {Kind::Move, 0, {540, 900}, "", 3},  {Kind::Press, 0.5, {540.5f, 400}, "", 4},
        {Kind::Release, 0.5, {0, 0}, "", 5}, {Kind::Right, 1.25, {1079, 1919}, "", 6},
        {Kind::Key, 2, {}, "Escape", 7},     {Kind::Key, 2, {}, "Space", 8},
        {Kind::Key, 3, {}, "AC Back", 9},    {Kind::Key, 4, {}, "F11", 10},
    };
    ASSERT_EQ(script->events.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const ScriptedInputFile::Event& e = script->events[i];
        SCOPED_TRACE("line " + std::to_string(want[i].line));
        EXPECT_EQ(e.kind, want[i].kind);
        EXPECT_DOUBLE_EQ(e.seconds, want[i].seconds);
        EXPECT_EQ(e.line, want[i].line);
        if (e.kind == Kind::Key) {
            EXPECT_NE(e.keyCode, 0);
            EXPECT_EQ(e.keyCode, ScriptedInputFile::KeyCode(want[i].key));
        } else {
            EXPECT_EQ(e.position, want[i].position);
        }
    }
    // Without this, a lookup giving one non-zero code for every name would pass the loop.
    EXPECT_NE(ScriptedInputFile::KeyCode("Escape"), ScriptedInputFile::KeyCode("Space"));
}

// The range cases sit right at the edge: 1080 and 1920 are refused, while the test above accepts 0
// 0 and 1079 1919. "nan" and "inf" need their own cases because strtod reads both as numbers.
TEST(InputScript, TheFirstBadLineIsNamedWithItsNumberAndReason) {
    struct Case {
        const char* text;
        std::string says;
    } cases[] = {
        {"", "s.txt: holds no input events"},
        {"# only a comment\n\n", "s.txt: holds no input events"},
        {"1 press 540 900\n0.5 release 540 900\n", "s.txt:2: the time 0.5 goes back"},
        {"-1 press 540 900\n", "s.txt:1: the time -1 is before the start"},
        {"soon press 540 900\n", "s.txt:1: the time 'soon' is not a number"},
        {"nan press 540 900\n", "s.txt:1: the time 'nan' is not a number"},
        {"inf press 540 900\n", "s.txt:1: the time 'inf' is not a number"},
        {"1\n", "s.txt:1: no event after the time"},
        {"1 tap 540 900\n", "s.txt:1: unknown event 'tap'"},
        {"1 press 540\n", "s.txt:1: press needs X and Y"},
        {"1 press 540 900 3\n", "s.txt:1: unexpected '3'"},
        {"1 move left 900\n", "s.txt:1: X 'left' is not a number"},
        {"1 press 1080 900\n", "s.txt:1: X 1080 is off the canvas"},
        {"1 press -1 900\n", "s.txt:1: X -1 is off the canvas"},
        {"1 release 540 1920\n", "s.txt:1: Y 1920 is off the canvas"},
        {"1 right 540 -0.5\n", "s.txt:1: Y -0.5 is off the canvas"},
        {"1 press 540 900\n2 key NoSuchKey\n", "s.txt:2: unknown key name 'NoSuchKey'"},
        {"1 key\n", "s.txt:1: key needs a key name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptedInputFile::Parse(c.text, "s.txt", error)) << c.text;
        // Searching backwards from position 0 can only match at the start, so this asks for a
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << c.text << " said: " << error;
    }
}

TEST(InputScript, AFileThatCannotBeReadIsNamed) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(ScriptedInputFile::Load(dir.File("none.txt"), error));
    EXPECT_EQ(error.rfind(dir.File("none.txt") + ": cannot be read", 0), 0u) << error;
    // A folder in place of a file must fail too; only the path at the front of the message is
    // fixed here.
    EXPECT_FALSE(ScriptedInputFile::Load(dir.path(), error));
    EXPECT_EQ(error.rfind(dir.path() + ": ", 0), 0u) << error;
    WriteBytes(dir.File("ok.txt"), "0.1 key Space\n");
    const auto script = ScriptedInputFile::Load(dir.File("ok.txt"), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events.size(), 1u);
}

// What the game reads of its input each frame: pointer D/H/U, right button r, space s, back b.
struct InputProbe : Component {
    std::string frames;
    std::vector<glm::vec2> positions;
    // Adds one group of letters and a space per frame, and one position, so the group and the
    // position at the same index belong to the same frame.
    void Update() override {
        const Input& in = Engine::Current().input();
        std::string f;
        // The first match wins, so a press or release frame shows D or U and H is left for the
        // frames between.
        f += in.GetPointerDown() ? 'D' : in.GetPointerUp() ? 'U' : in.GetPointer() ? 'H' : '.';
        if (in.GetSecondaryDown()) f += 'r';
        if (in.GetKeyDown(Input::Key::Space)) f += 's';
        if (in.GetBackDown()) f += 'b';
        frames += f + ' ';
        positions.push_back(in.pointerPosition());
    }
};

// GoogleTest wants one fixture class per suite, so the test that needs an engine cannot share the
// InputScript name used with plain TEST.
class InputScriptPlay : public EngineTest {};

TEST_F(InputScriptPlay, AScriptReachesTheGameThroughTheInputOnItsFrames) {
    std::string error;
    // Frame n runs at n/60 s.
    const auto script = ScriptedInputFile::Parse(
        "0.02 move 10 20\n"
        "0.05 press 100 200\n"
        "0.08 release 110 210\n"
        "0.1 right 300 400\n"
        "0.1 key Space\n"
        "0.12 key Escape\n"
        "0.12 key F11\n"
        "0.12 key a\n",
        "s.txt", error);
    ASSERT_TRUE(script) << error;
    auto& input = engine.GetOrAddSystem<ScriptedInput>();
    std::vector<int> otherKeys;
    // Gets the keys that have no game meaning, here F11 and a; Space and Escape reach the probe as
    // s and b instead.
    input.onOtherKey = [&](int key) { otherKeys.push_back(key); };
    script->AddTo(input);
    auto* probe = scene().Create("probe")->AddComponent<InputProbe>();
    Frames(9);
    // The groups stand for frames 1 to 9, and an event shows on the first frame at or after its
    // time. The press at 0.05 is frame 3, the third group; the release at 0.08 falls between
    // frames 4 and 5 and shows in the fifth. The last group is empty because a key press lasts one
    // frame.
    EXPECT_EQ(probe->frames, ". . D H U .rs . .b . ");
    // Stops here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(probe->positions.size(), 9u);
    EXPECT_EQ(probe->positions[1], glm::vec2(10, 20));
    EXPECT_EQ(probe->positions[2], glm::vec2(100, 200));
    EXPECT_EQ(probe->positions[4], glm::vec2(110, 210));
    EXPECT_EQ(probe->positions[5], glm::vec2(300, 400)) << "the right button is pressed where it is";
    EXPECT_EQ(otherKeys,
              (std::vector<int>{ScriptedInputFile::KeyCode("F11"), ScriptedInputFile::KeyCode("a")}));
    EXPECT_EQ(input.pending(), 0u);
}

}  // namespace
}  // namespace lumo::test
