#include "platform/SqlitePreferenceStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/Log.h"
#include "platform/SqliteLibrary.h"

namespace lumo {

namespace {

const SqliteLibrary& Sql() {
    return SqliteLibrary::Get();
}

// Marks the file as ours ("LUMO" in ASCII), so a database of another program is never taken for it.
constexpr int32_t kApplicationId = 0x4C554D4F;
constexpr int kFormat = 1;
// Files of the first builds hold the format number bare; later ones write it with its check.
constexpr int64_t kBareFirstFormat = 1;
const char* const kCompanions[] = {"-journal", "-wal", "-shm"};
const char* const kSelectAll = "SELECT key, kind, value FROM prefs";
// The one object a store of this format holds, exactly as SQLite keeps its text.
const char* const kCreateTable =
    "CREATE TABLE prefs(key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";
// Kinds of stored value. Floats are kept as their bit pattern: SQLite turns a NaN into NULL.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

enum class Problem { None, Corrupt, Busy, Newer, Other };

// The header's format number carries its own check: the format in the low 16 bits, its complement
// in the high 16. One flipped bit then reads as a damaged header, never as a newer format.
int32_t EncodeFormat(int format) {
    const uint32_t f = uint32_t(format) & 0xFFFF;
    return int32_t(((~f & 0xFFFF) << 16) | f);
}

// The format a header value names; 0 when the value is not one any version of the game writes.
int DecodeFormat(int64_t stored) {
    if (stored == kBareFirstFormat) return 1;
    const uint32_t v = uint32_t(stored);
    const uint32_t f = v & 0xFFFF;
    if (int64_t(int32_t(v)) != stored || (v >> 16) != (~f & 0xFFFF) || f == 0) return 0;
    return int(f);
}

struct Attempt {
    sqlite3* db = nullptr;
    Problem problem = Problem::None;
    std::string reason;
};

bool IsCorruptCode(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

bool IsBusyCode(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string Message(sqlite3* db, int rc) {
    std::string m = db ? Sql().Errmsg(db) : Sql().Errstr(rc);
    return m + " (code " + std::to_string(rc) + ")";
}

// Runs one statement that returns rows; collects the first column of each.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* st = nullptr;
    int rc = Sql().PrepareV2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = Sql().Step(st)) == SQLITE_ROW) {
        if (rows) {
            auto* text = Sql().ColumnText(st, 0);
            rows->push_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    Sql().Finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Every object in the file as "type name", and whether anything but the preference table is there.
int ForeignObjects(sqlite3* db, std::string* found) {
    sqlite3_stmt* st = nullptr;
    int rc =
        Sql().PrepareV2(db, "SELECT type, name, sql FROM sqlite_schema ORDER BY rowid", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = Sql().Step(st)) == SQLITE_ROW) {
        auto text = [&](int col) {
            auto* t = Sql().ColumnText(st, col);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        if (text(0) == "table" && text(1) == "prefs" && text(2) == kCreateTable) continue;
        if (!found->empty()) *found += ", ";
        *found += text(0) + " " + text(1).substr(0, 64);
    }
    Sql().Finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql, int64_t* out) {
    std::vector<std::string> rows;
    int rc = Query(db, sql, &rows);
    if (rc == SQLITE_OK) *out = rows.empty() ? 0 : std::strtoll(rows[0].c_str(), nullptr, 10);
    return rc;
}

// Only a file SQLite calls damaged is moved aside; an I/O or permission error leaves it alone.
Attempt Fail(sqlite3* db, int rc) {
    Attempt a;
    a.problem = IsBusyCode(rc) ? Problem::Busy : IsCorruptCode(rc) ? Problem::Corrupt : Problem::Other;
    a.reason = Message(db, rc);
    if (db) {
        Sql().Exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        Sql().Close(db);
    }
    return a;
}

Attempt Problematic(sqlite3* db, Problem p, std::string reason) {
    Sql().Exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    Sql().Close(db);
    Attempt a;
    a.problem = p;
    a.reason = std::move(reason);
    return a;
}

// Opens the file, takes its lock for good and checks that it is a whole store of ours (creating
// the table in an empty file). Errors other than the three problems throw.
Attempt TryOpen(const std::string& path, int busyMs) {
    // A file without the SQLite header is judged before SQLite touches it, so a journal beside it
    // is moved aside as it is instead of being dropped by SQLite's recovery.
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > 0) {
        char head[16] = {};
        FILE* f = std::fopen(path.c_str(), "rb");
        size_t got = f ? std::fread(head, 1, sizeof head, f) : 0;
        if (f) std::fclose(f);
        if (f && (size < 100 || got != sizeof head || std::memcmp(head, "SQLite format 3", 16) != 0)) {
            Attempt a;
            a.problem = Problem::Corrupt;
            a.reason = "not a database file";
            return a;
        }
    }
    sqlite3* db = nullptr;
    int rc = Sql().OpenV2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                          nullptr);
    if (rc != SQLITE_OK) {
        std::string m = Message(db, rc);
        Sql().Close(db);
        throw PreferenceStoreError("cannot open the preference store " + path + ": " + m);
    }
    Sql().ExtendedResultCodes(db, 1);
    Sql().BusyTimeout(db, busyMs);
    // EXCLUSIVE: the lock taken by the first transaction is never given back while we run.
    if ((rc = Query(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr)) != SQLITE_OK ||
        (rc = Sql().Exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Fail(db, rc);
    // A file that opened read-only can only be read: its lock is a shared one.
    const char* begin = Sql().DbReadonly(db, "main") == 1 ? "BEGIN" : "BEGIN EXCLUSIVE";
    if ((rc = Sql().Exec(db, begin, nullptr, nullptr, nullptr)) != SQLITE_OK) return Fail(db, rc);

    std::vector<std::string> check;
    if ((rc = Query(db, "PRAGMA integrity_check(5)", &check)) != SQLITE_OK) return Fail(db, rc);
    if (check.empty() || check[0] != "ok") {
        std::string why = "integrity check: ";
        for (size_t i = 0; i < check.size(); ++i) why += (i ? "; " : "") + check[i];
        return Problematic(db, Problem::Corrupt, why);
    }
    int64_t appId = 0, format = 0, objects = 0;
    if ((rc = QueryInt(db, "PRAGMA application_id", &appId)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA user_version", &format)) != SQLITE_OK ||
        (rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", &objects)) != SQLITE_OK)
        return Fail(db, rc);

    if (objects == 0 && appId == 0) {
        std::string create = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                             "; PRAGMA user_version=" + std::to_string(EncodeFormat(kFormat)) + "; " +
                             kCreateTable;
        if ((rc = Sql().Exec(db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
            return Fail(db, rc);
    } else if (appId != kApplicationId) {
        return Problematic(db, Problem::Corrupt, "a database of another program");
    } else if (const int decoded = DecodeFormat(format); decoded == 0) {
        return Problematic(db, Problem::Corrupt,
                           "a damaged header (format field " + std::to_string(format) + ")");
    } else if (decoded > kFormat) {
        return Problematic(db, Problem::Newer, "format " + std::to_string(decoded));
    } else {
        // A trigger, view or table beside ours would run or sit in the file with every save: such a
        // file is not one the game wrote.
        std::string foreign;
        if ((rc = ForeignObjects(db, &foreign)) != SQLITE_OK) return Fail(db, rc);
        if (!foreign.empty())
            return Problematic(db, Problem::Corrupt, "objects the game never makes: " + foreign);
        sqlite3_stmt* st = nullptr;
        rc = Sql().PrepareV2(db, kSelectAll, -1, &st, nullptr);
        Sql().Finalize(st);
        if (rc != SQLITE_OK)
            return Problematic(db, Problem::Corrupt, "no preference table: " + Message(db, rc));
    }
    if ((rc = Sql().Exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return Fail(db, rc);
    Attempt ok;
    ok.db = db;
    return ok;
}

std::string DateStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool AnyExists(const std::string& base) {
    std::error_code ec;
    if (std::filesystem::exists(base, ec)) return true;
    for (auto* c : kCompanions)
        if (std::filesystem::exists(base + c, ec)) return true;
    return false;
}

// Moves the file and its journal files to a dated name ("bad" or "newer") that is not taken yet;
// returns the name.
std::string MoveAside(const std::string& path, const char* tag) {
    std::string base = path + "." + tag + "-" + DateStamp();
    std::string target = base;
    for (int n = 2; AnyExists(target); ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0)
        throw PreferenceStoreError("the preference store " + path +
                                   " cannot be read and could not be moved to " + target + ": " +
                                   std::strerror(errno));
    for (auto* c : kCompanions) {
        std::error_code ec;
        // A journal left beside the fresh file would be played back into it.
        if (std::filesystem::exists(path + c, ec) &&
            std::rename((path + c).c_str(), (target + c).c_str()) != 0)
            throw PreferenceStoreError("could not move " + path + c + " to " + target + c + ": " +
                                       std::strerror(errno));
    }
    return target;
}

// Why saves cannot reach the file, or "" when they can. The folder must take new files too: every
// commit writes its journal beside the store.
std::string ReadOnlyReason(sqlite3* db, const std::string& path) {
    if (Sql().DbReadonly(db, "main") == 1) return "the file cannot be written";
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    if (::access(dir.c_str(), W_OK) != 0)
        return "the folder " + dir + " cannot be written: " + std::strerror(errno);
    return "";
}

int Bind(sqlite3_stmt* st, int index, const std::string& bytes) {
    return Sql().BindBlob64(st, index, bytes.data(), bytes.size(), SQLITE_STATIC);
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, Options options) {
    if (!Sql().ok())
        throw PreferenceStoreError("cannot open the preference store " + path + ": " + Sql().error());
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore());
    store->path_ = path;
    Attempt a = TryOpen(path, options.busyTimeoutMs);
    if (a.problem == Problem::Corrupt) {
        store->movedTo_ = MoveAside(path, "bad");
        Log::Warn("The preference store " + path + " could not be read (" + a.reason + "); it was moved to " +
                  store->movedTo_ + " and the game starts with default values.");
        a = TryOpen(path, options.busyTimeoutMs);
    } else if (a.problem == Problem::Newer && options.startFresh) {
        store->movedTo_ = MoveAside(path, "newer");
        Log::Warn("The preference store " + path + " was written by a newer version of the game (" +
                  a.reason + "); it was moved to " + store->movedTo_ +
                  " as it is and the game starts with default values.");
        a = TryOpen(path, options.busyTimeoutMs);
    }
    switch (a.problem) {
        case Problem::None:
            break;
        case Problem::Busy:
            throw PreferenceStoreError(
                "the preference store " + path + " is in use by another game process (waited " +
                std::to_string(options.busyTimeoutMs) + " ms); close the other one first");
        case Problem::Newer:
            throw PreferenceStoreError("the preference store " + path +
                                       " was written by a newer version of the game (" + a.reason +
                                       "); it was left as it is. Play it with that newer version, or start "
                                       "fresh with that file kept "
                                       "beside (--start-fresh)");
        case Problem::Corrupt:
        case Problem::Other:
            throw PreferenceStoreError("the preference store " + path + " cannot be set up: " + a.reason);
    }
    store->db_ = a.db;
    sqlite3* db = a.db;
    store->readOnly_ = ReadOnlyReason(db, path);
    if (!store->readOnly_.empty())
        Log::Warn("The preference store " + path + " is read-only (" + store->readOnly_ +
                  "): the game plays on, but progress made now cannot be saved.");

    sqlite3_stmt* st = nullptr;
    int rc = Sql().PrepareV2(db, kSelectAll, -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = Sql().Step(st)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        auto* k = static_cast<const char*>(Sql().ColumnBlob(st, 0));
        std::string key(k ? k : "", size_t(Sql().ColumnBytes(st, 0)));
        int64_t kind = Sql().ColumnInt64(st, 1);
        int type = Sql().ColumnType(st, 2);
        sqlite3_int64 n = Sql().ColumnInt64(st, 2);
        if (kind == kInt && type == SQLITE_INTEGER && n >= INT32_MIN && n <= INT32_MAX) {
            store->values_[key] = int32_t(n);
        } else if (kind == kFloat && type == SQLITE_INTEGER && n >= 0 && n <= UINT32_MAX) {
            uint32_t bits = uint32_t(n);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            store->values_[key] = f;
        } else if (kind == kString && (type == SQLITE_BLOB || type == SQLITE_TEXT)) {
            auto* b = static_cast<const char*>(Sql().ColumnBlob(st, 2));
            store->values_[key] = std::string(b ? b : "", size_t(Sql().ColumnBytes(st, 2)));
        } else {
            // Left in the file as it is; the game sees the key as absent until it writes it.
            Log::Warn("preference \"" + key.substr(0, 64) + "\" holds an unreadable value; it is ignored");
        }
    }
    Sql().Finalize(st);
    if (rc != SQLITE_DONE)
        throw PreferenceStoreError("cannot read the preference store " + path + ": " + Message(db, rc));

    if ((rc = Sql().PrepareV2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                              &store->upsert_, nullptr)) != SQLITE_OK ||
        (rc = Sql().PrepareV2(db, "DELETE FROM prefs WHERE key = ?1", -1, &store->remove_, nullptr)) !=
            SQLITE_OK)
        throw PreferenceStoreError("cannot prepare the preference store " + path + ": " + Message(db, rc));
    return store;
}

bool SqlitePreferenceStore::InstallForGame(const std::string& dataDir, Options options) {
    try {
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);
        if (ec) throw PreferenceStoreError("cannot create the folder " + dataDir + ": " + ec.message());
        PreferenceStore::Install(Open(PathIn(dataDir), options));
        return true;
    } catch (const PreferenceStoreError& e) {
        Log::Error(std::string("Stored progress cannot be opened: ") + e.what());
        return false;
    }
}

std::string SqlitePreferenceStore::DefaultDirectory() {
    // The player's data folder after the XDG rules, as the game has always found it: $XDG_DATA_HOME,
    // else $HOME/.local/share. An empty variable counts as unset, never as the root folder.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string dir;
    if (xdg && *xdg) {
        dir = xdg;
        if (dir.back() != '/') dir += '/';
    } else if (home && *home) {
        dir = home;
        dir += dir.back() == '/' ? ".local/share/" : "/.local/share/";
    } else {
        throw PreferenceStoreError("no writable data folder: neither XDG_DATA_HOME nor HOME is set");
    }
    dir += "Lumo/";
    // Every folder on the way that is missing is made, private to the player.
    for (size_t i = 1; i < dir.size(); ++i) {
        if (dir[i] != '/') continue;
        const std::string part = dir.substr(0, i);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            throw PreferenceStoreError("no writable data folder: cannot create " + part + ": " +
                                       std::strerror(errno));
    }
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        throw PreferenceStoreError("no writable data folder: cannot create " + dir + ": " +
                                   std::strerror(errno));
    return dir;
}

std::string SqlitePreferenceStore::PathIn(const std::string& dir) {
    std::string d = dir.empty() ? DefaultDirectory() : dir;
    if (!d.empty() && d.back() != '/') d += '/';
    return d + kFileName;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (db_ && HasPendingWrites()) {
        try {
            Save();
        } catch (const PreferenceStoreError& e) {
            Log::Error(std::string("preferences not saved at close: ") + e.what());
        }
    }
    Close();
}

void SqlitePreferenceStore::Close() {
    Sql().Finalize(upsert_);
    Sql().Finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) Sql().Close(db_);
    db_ = nullptr;
}

const PreferenceStore::Value* SqlitePreferenceStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SqlitePreferenceStore::Write(const std::string& key, Value value) {
    values_[key] = std::move(value);
    dirty_.insert(key);
}

void SqlitePreferenceStore::Erase(const std::string& key) {
    values_.erase(key);
    dirty_.insert(key);
}

void SqlitePreferenceStore::Clear() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

void SqlitePreferenceStore::Save() {
    if (!HasPendingWrites()) return;
    // A failed commit whose rollback failed too would block every later one.
    if (!Sql().GetAutocommit(db_)) Sql().Exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    int rc = Sql().Exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && clearAll_) rc = Sql().Exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto found = values_.find(key);
        sqlite3_stmt* st = found == values_.end() ? remove_ : upsert_;
        rc = Bind(st, 1, key);
        if (rc == SQLITE_OK && found != values_.end()) {
            const Value& v = found->second;
            if (auto* i = std::get_if<int32_t>(&v)) {
                rc = Sql().BindInt(st, 2, kInt);
                if (rc == SQLITE_OK) rc = Sql().BindInt(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&v)) {
                uint32_t bits;
                std::memcpy(&bits, f, sizeof bits);
                rc = Sql().BindInt(st, 2, kFloat);
                if (rc == SQLITE_OK) rc = Sql().BindInt64(st, 3, bits);
            } else {
                rc = Sql().BindInt(st, 2, kString);
                if (rc == SQLITE_OK) rc = Bind(st, 3, std::get<std::string>(v));
            }
        }
        if (rc == SQLITE_OK) {
            rc = Sql().Step(st);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        Sql().Reset(st);
        Sql().ClearBindings(st);
    }
    if (rc == SQLITE_OK) rc = Sql().Exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string m = Message(db_, rc);
        if (!Sql().GetAutocommit(db_)) Sql().Exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // The writes stay pending: the values are still readable and the next Save tries again.
        throw PreferenceStoreError("could not save the preferences to " + path_ + ": " + m);
    }
    dirty_.clear();
    clearAll_ = false;
}

}  // namespace lumo
