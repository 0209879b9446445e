/*
 * Turns a store refusal from an exception into a false result plus remembered state. Save writes
 * that shared State, while the queries and TakeNotice read it together with the store's read-only
 * flag. TakeNotice also marks the stretch as shown, so polling it repeatedly yields one message.
 */
#include "progress/ProgressSaver.h"

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace lumo {

namespace {

struct State {
    bool failing = false;
    bool noticed = false;  // the current stretch of refusals has been shown
    uint64_t refusals = 0;
    std::string error;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool ProgressSaver::Save() {
    State& s = S();
    try {
        PreferenceStore::Current().Save();
    } catch (const PreferenceStoreError& e) {
        s.refusals += 1;
        s.error = e.what();
        // Three refusals in a row count 3 but log once; the stored reason is still refreshed each
        // time.
        if (!s.failing)
            Log::Error("Progress could not be saved; the game plays on and tries again at the next save: " +
                       s.error);
        s.failing = true;
        return false;
    }
    // A read-only store "saves" only when nothing was pending: that is no sign it works again.
    if (PreferenceStore::Current().IsReadOnly()) return true;
    if (s.failing) Log::Info("Progress is saved again.");
    s.failing = false;
    // Re-arms TakeNotice, so a later stretch of refusals is announced again.
    s.noticed = false;
    s.error.clear();
    return true;
}

bool ProgressSaver::failing() {
    return S().failing || PreferenceStore::Current().IsReadOnly();
}

const std::string& ProgressSaver::lastError() {
    static const std::string readOnly = "the preference store is read-only";
    State& s = S();
    // The text of an actual refusal takes precedence over the general read-only reason.
    return s.error.empty() && PreferenceStore::Current().IsReadOnly() ? readOnly : s.error;
}

uint64_t ProgressSaver::refusals() {
    return S().refusals;
}

bool ProgressSaver::TakeNotice() {
    State& s = S();
    if (!failing() || s.noticed) return false;
    s.noticed = true;
    return true;
}

void ProgressSaver::Reset() {
    S() = State();
}

}  // namespace lumo
