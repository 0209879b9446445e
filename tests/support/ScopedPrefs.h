#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "progress/CPlayerPrefs.h"

namespace lumo::test {

// For the life of a test: an empty in-memory preference store, CPlayerPrefs in its start state
// (encryption on, default salts, empty caches) and the log captured into `log`. The previous
// store comes back afterwards.
class ScopedPrefs {
public:
    ScopedPrefs() {
        auto s = std::make_unique<MemoryPreferenceStore>();
        store_ = s.get();
        previous_ = PreferenceStore::Install(std::move(s));
        CPlayerPrefs::ResetSwitches();
        Log::Capture(&log);
    }
    ~ScopedPrefs() {
        Log::Capture(nullptr);
        CPlayerPrefs::ResetSwitches();
        PreferenceStore::Install(std::move(previous_));
    }
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

    MemoryPreferenceStore& store() { return *store_; }
    // Log lines containing `text`.
    int LogLines(const std::string& text) const {
        int n = 0;
        for (auto& l : log) n += l.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> log;

private:
    MemoryPreferenceStore* store_;
    std::unique_ptr<PreferenceStore> previous_;
};

}  // namespace lumo::test
