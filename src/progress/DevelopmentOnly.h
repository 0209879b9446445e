#pragma once
#include <string>
#include <vector>

namespace lumo {

// Test-build shortcuts on the stored progress: clear every stored value, set the ruby balance,
// set the unlock mark. The app offers them as command-line options. Apply runs the chosen actions
// once, clearing first (so a clear and a new balance together leave just that balance), flushes the
// store, and returns one line per action saying what it did, for the caller to print.
class DevelopmentOnly {
public:
    bool clearAllPrefs = false;
    bool setRuby = false;
    int ruby = 0;
    bool setUnlockLevel = false;
    int unlockLevel = 1;

    bool any() const { return clearAllPrefs || setRuby || setUnlockLevel; }
    std::vector<std::string> Apply() const;
};

}  // namespace lumo
