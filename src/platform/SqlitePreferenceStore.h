#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lumo {

// The preference store on disk: one SQLite file, one connection, synchronous=FULL. Every value
// is held in memory from the open on; writes stay pending until Save(), which commits them all in
// one transaction, so a kill at any moment leaves the last completed Save readable and whole.
//
// The connection takes the file's lock at the open and keeps it, so a second game process waits
// up to busyTimeoutMs and is then refused with a clear error; it never writes beside the first.
class SqlitePreferenceStore : public PreferenceStore {
public:
    struct Options {
        int busyTimeoutMs = 3000;
        // A file of a newer version of the game is moved aside ("prefs.sqlite.newer-20250131-235959")
        // and the store starts empty, instead of the open being refused.
        bool startFresh = false;
    };
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens or creates the store at `path`. A file that is not a readable store of this game
    // (random bytes, cut short, another kind of database, a damaged header, or ours but holding
    // triggers, views or tables the game never makes) is moved aside under a dated name
    // ("prefs.sqlite.bad-20250131-235959", with its journal), the log says so and the store starts
    // empty; nothing is deleted. Throws PreferenceStoreError when the file is in use by another
    // process, was written by a newer version of the game (unless options.startFresh), or cannot
    // be created. A store that opens but cannot be written says so in the log and reads as usual.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, Options options);
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path) {
        return Open(path, Options());
    }
    // Opens the game's store in `dataDir` (created if needed; the platform folder when empty) and makes it
    // PreferenceStore::Current(). Returns false after logging why when it cannot be opened (another
    // game process holds it, a newer format without options.startFresh, no folder to create it in);
    // the game should then stop.
    static bool InstallForGame(const std::string& dataDir, Options options);
    static bool InstallForGame(const std::string& dataDir) { return InstallForGame(dataDir, Options()); }
    // The platform's writable folder for this game (created if needed), ending in '/'.
    static std::string DefaultDirectory();
    // `dir` + "/prefs.sqlite"; an empty dir means DefaultDirectory().
    static std::string PathIn(const std::string& dir);

    // Commits pending writes first; a failure there is logged (a crash would have lost them too).
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const Value* Find(const std::string& key) const override;
    void Save() override;
    bool IsReadOnly() const override { return !readOnly_.empty(); }
    // Why the store cannot be written ("" when it can).
    const std::string& readOnlyReason() const { return readOnly_; }

    bool HasPendingWrites() const { return clearAll_ || !dirty_.empty(); }
    const std::string& path() const { return path_; }
    // Where a bad file found at the open went (empty when the file was fine).
    const std::string& movedAsideTo() const { return movedTo_; }

protected:
    void Write(const std::string& key, Value value) override;
    void Erase(const std::string& key) override;
    void Clear() override;

private:
    SqlitePreferenceStore() = default;
    void Close();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::string path_;
    std::string movedTo_;
    std::string readOnly_;
    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> dirty_;
    bool clearAll_ = false;
};

}  // namespace lumo
