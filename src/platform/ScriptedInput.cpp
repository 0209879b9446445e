/*
 * Holds scripted events in two sorted queues, one keyed by game seconds and one by frame number,
 * and replays them into the engine's Input. The calls that queue an event end in Add, which picks
 * the queue; OnFrame takes what has fallen due from the front of each and hands it to Push, which
 * makes the matching Input calls. Positions stay in design-area pixels while queued and become
 * canvas pixels only on the way out, so a canvas resized in between still gets them right.
 */
#include "platform/ScriptedInput.h"

#include <SDL_keycode.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace lumo {

namespace {
// Game time summed from frame steps can land a hair under a key: with the clock at 0.4999999, an
// event at 0.5 would otherwise slip a frame.
constexpr double kTimeSlack = 1e-6;

void PushPointer(Input& input, const Input::Event& e) {
    switch (e.kind) {
        case Input::Event::Kind::Move:
            input.PushPointerMove(e.position);
            break;
        case Input::Event::Kind::Down:
            input.PushPointerDown(e.position);
            break;
        case Input::Event::Kind::Up:
            input.PushPointerUp(e.position);
            break;
        case Input::Event::Kind::Back:
            input.PushBack();
            break;
    }
}
}  // namespace

// Takes the entry by value, so the shift changes a copy. On a 1440 x 1920 canvas the origin is
// (180, 0), and design point (540, 900) goes out as (720, 900).
void ScriptedInput::Push(Input& input, Entry e, glm::vec2 designOrigin) const {
    e.event.position += designOrigin;
    switch (e.kind) {
        case Entry::Kind::Pointer:
            PushPointer(input, e.event);
            break;
        case Entry::Kind::Secondary:
            // The secondary press carries no position of its own, so the pointer has to be moved
            // there first.
            input.PushPointerMove(e.event.position);
            input.PushSecondaryDown();
            break;
        case Entry::Kind::Key:
            // The same meanings the window gives these keys.
            if (e.keyCode == SDLK_ESCAPE || e.keyCode == SDLK_AC_BACK)
                input.PushBack();
            else if (Input::Key key; Input::FromKeyCode(e.keyCode, key))
                input.PushKeyDown(key);
            else if (onOtherKey)
                onOtherKey(e.keyCode);
            break;
    }
}

void ScriptedInput::Secondary(glm::vec2 position, When at) {
    Add(Entry{Entry::Kind::Secondary, {Input::Event::Kind::Move, position}}, at);
}

void ScriptedInput::Key(int keyCode, When at) {
    Add(Entry{Entry::Kind::Key, {Input::Event::Kind::Back, {}}, keyCode}, at);
}

// A time that is NaN or infinite becomes 0 and falls due at once: NaN would break the map's
// ordering, and plus infinity would never come due.
void ScriptedInput::Add(Entry e, When at) {
    if (at.byFrame)
        byFrame_.emplace(at.frame, e);
    else
        byTime_.emplace(std::isfinite(at.seconds) ? at.seconds : 0.0, e);
}

void ScriptedInput::Tap(glm::vec2 position, When at) {
    Down(position, at);
    Up(position, at);
}

void ScriptedInput::Hold(glm::vec2 position, When from, When to) {
    Down(position, from);
    Up(position, to);
}

void ScriptedInput::Clear() {
    byTime_.clear();
    byFrame_.clear();
}

void ScriptedInput::OnFrame(Engine& engine) {
    Input& input = engine.input();
    const glm::vec2 origin = engine.screen().designArea().min();
    const double now = Time::timeAsDouble() + kTimeSlack;
    while (!byTime_.empty() && byTime_.begin()->first <= now) {
        Push(input, byTime_.begin()->second, origin);
        byTime_.erase(byTime_.begin());
    }
    const uint64_t frame = Time::frameCount();
    while (!byFrame_.empty() && byFrame_.begin()->first <= frame) {
        Push(input, byFrame_.begin()->second, origin);
        byFrame_.erase(byFrame_.begin());
    }
}

// Subtracts the same origin that Push adds, so the result can be queued as it is.
glm::vec2 ScriptedInput::ScreenPoint(const glm::vec3& world) {
    Engine& engine = Engine::Current();
    glm::vec3 s = engine.camera().WorldToScreenPoint(world);
    return glm::vec2(s.x, s.y) - engine.screen().designArea().min();
}

}  // namespace lumo
