#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/PreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "progress/CPlayerPrefs.h"

namespace lumo::test {

// The store a game process left in `dir`, opened by the test's own process for as long as this
// lives; the store before it comes back afterwards.
struct OpenedStore {
    std::unique_ptr<PreferenceStore> previous;
    explicit OpenedStore(const std::string& dir) {
        previous = PreferenceStore::Install(SqlitePreferenceStore::Open(SqlitePreferenceStore::PathIn(dir)));
        CPlayerPrefs::ResetSwitches();
    }
    ~OpenedStore() { PreferenceStore::Install(std::move(previous)); }
    OpenedStore(const OpenedStore&) = delete;
    OpenedStore& operator=(const OpenedStore&) = delete;
};

}  // namespace lumo::test
