#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>

#include "platform/FrameSystem.h"
#include "platform/Input.h"

namespace lumo {

// A timeline of pointer, key and right-button events fed into Engine::input() when they fall due, for
// tests, the autoplayer and `--input` scripts. Positions are pixels of the 1080 x 1920 design area (y down),
// which sits centred on a canvas of any shape, so a script taps the same thing in any window;
// ScreenPoint turns a world point into one. Input applies at most one press and one release per frame, so a
// tap (down and up at the same moment) keeps the pointer down for exactly one frame.
//
//   auto& script = engine.GetOrAddSystem<ScriptedInput>();
//   script.Tap(ScriptedInput::ScreenPoint({0, -2, 0}), 1.0);        // at 1 s of game time
//   script.Hold({540, 900}, ScriptedInput::Frame(10), ScriptedInput::Frame(40));
class ScriptedInput : public FrameSystem {
public:
    // When an event falls due: in the first frame whose game time reaches `seconds` (within a
    // microsecond, so keys on the fixed-step grid land on their frame), or on frame `frame`
    // (Time::frameCount(), 1 in the first frame). A key already past falls due in the next frame.
    struct When {
        When(double s) : seconds(s) {}  // implicit, so a plain number means seconds
        bool byFrame = false;
        double seconds = 0;
        uint64_t frame = 0;
    };
    static When Frame(uint64_t frame) {
        When w(0.0);
        w.byFrame = true;
        w.frame = frame;
        return w;
    }

    Phase phase() const override { return Phase::Input; }
    void OnFrame(Engine& engine) override;

    void Move(glm::vec2 position, When at) { Add({Input::Event::Kind::Move, position}, at); }
    void Down(glm::vec2 position, When at) { Add({Input::Event::Kind::Down, position}, at); }
    void Up(glm::vec2 position, When at) { Add({Input::Event::Kind::Up, position}, at); }
    void Back(When at) { Add({Input::Event::Kind::Back, {}}, at); }
    // The right button at a point: the pointer moves there, then the secondary press.
    void Secondary(glm::vec2 position, When at);
    // A key by its SDL key code: Escape and the system back key are the back key, Space the space
    // key; any other key goes to onOtherKey (the window toggles fullscreen on F11), or is ignored.
    void Key(int keyCode, When at);
    std::function<void(int keyCode)> onOtherKey;
    // Pressed and released at the same moment: down for one frame, up in the next.
    void Tap(glm::vec2 position, When at);
    // Pressed at `from`, released at `to`, in one place.
    void Hold(glm::vec2 position, When from, When to);

    // Events not yet due.
    size_t pending() const { return byTime_.size() + byFrame_.size(); }
    void Clear();

    // The design-area pixel of a world point, through the current engine's camera.
    static glm::vec2 ScreenPoint(const glm::vec3& world);

private:
    struct Entry {
        enum class Kind { Pointer, Secondary, Key } kind;
        Input::Event event;  // Pointer: the event; Secondary: its position
        int keyCode = 0;
    };
    void Add(Input::Event e, When at) { Add(Entry{Entry::Kind::Pointer, e}, at); }
    void Add(Entry e, When at);
    void Push(Input& input, Entry e, glm::vec2 designOrigin) const;

    // Events due in one frame go out in key order, ties in the order they were added; when a
    // frame has both kinds, time-keyed ones go first.
    std::multimap<double, Entry> byTime_;
    std::multimap<uint64_t, Entry> byFrame_;
};

}  // namespace lumo
