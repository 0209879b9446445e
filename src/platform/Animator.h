#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/Component.h"

namespace lumo {

// Frame-animation state of an object as the game drives it: playback speed, named triggers and
// booleans. Renderers read it; game code only sets it.
class Animator : public Component {
public:
    float speed = 1.f;

    void SetTrigger(const std::string& name) {
        triggers_.insert(name);
        lastTrigger_ = name;
    }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    // The trigger set most recently, or "" when none was ever set.
    const std::string& lastTrigger() const { return lastTrigger_; }

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }

private:
    std::set<std::string> triggers_;
    std::string lastTrigger_;
    std::map<std::string, bool> bools_;
};

}  // namespace lumo
