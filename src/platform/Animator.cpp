/*
 * Tracks the current named state and the time spent in it. SetTrigger either takes a transition at
 * once or stores the trigger, while Update adds scaled frame time and follows next when the length
 * is reached.
 */
#include "platform/Animator.h"

#include "platform/Time.h"

namespace lumo {

void Animator::SetTrigger(const std::string& name) {
    lastTrigger_ = name;
    // The first match in the order added wins. A transition to an unknown state is passed over.
    for (const Transition& t : transitions_)
        if (t.trigger == name && (t.from.empty() || t.from == current_) && Find(t.to)) {
            triggers_.erase(name);
            Enter(t.to);
            return;
        }
    triggers_.insert(name);
}

void Animator::AddState(const std::string& name, float length, const std::string& next) {
    states_.push_back({name, length, next});
    if (current_.empty()) Enter(name);
}

void Animator::AddTransition(const std::string& trigger, const std::string& from, const std::string& to) {
    // Names are looked up only when a trigger is set, so transitions may be added before their
    // states.
    transitions_.push_back({trigger, from, to});
}

float Animator::CurrentStateLength() const {
    const State* s = Find(current_);
    return s ? s->length : 0.f;
}

const Animator::State* Animator::Find(const std::string& name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Enter(const std::string& name) {
    current_ = name;
    // Time beyond the old state's length is dropped, not carried over.
    stateTime_ = 0;
}

void Animator::Update() {
    if (states_.empty()) return;
    stateTime_ += Time::deltaTime() * speed;
    const State* s = Find(current_);
    // A state that ends moves on once per frame: a chain of short states is walked over frames.
    if (s && s->length > 0 && stateTime_ >= s->length && Find(s->next)) Enter(s->next);
}

}  // namespace lumo
