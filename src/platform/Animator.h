#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace lumo {

// Frame-animation state of an object as the game drives it: playback speed, named triggers and
// booleans. Renderers read it; game code only sets it.
//
// It may also carry a small state machine for objects whose look follows named states: each state
// lasts `length` seconds of game time (times `speed`), then moves on to its `next` state (a length
// of 0, or no next, stays). A trigger with a transition from the current state enters the target
// state at once and is used up; any other trigger is kept, as without states.
class Animator : public Component {
public:
    float speed = 1.f;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    // The trigger set most recently, or "" when none was ever set.
    const std::string& lastTrigger() const { return lastTrigger_; }

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }

    // The first state added is the one the animator starts in.
    void AddState(const std::string& name, float length = 0, const std::string& next = "");
    // `from` empty: from any state.
    void AddTransition(const std::string& trigger, const std::string& from, const std::string& to);
    // "" while there are no states.
    const std::string& CurrentStateName() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == name; }
    // Seconds spent in the current state, and its length (0: it stays).
    float stateTime() const { return stateTime_; }
    float CurrentStateLength() const;

    void Update() override;

private:
    struct State {
        std::string name;
        float length;
        std::string next;
    };
    struct Transition {
        std::string trigger, from, to;
    };
    const State* Find(const std::string& name) const;
    void Enter(const std::string& name);

    std::set<std::string> triggers_;
    std::string lastTrigger_;
    std::map<std::string, bool> bools_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::string current_;
    float stateTime_ = 0;
};

}  // namespace lumo
