#pragma once
#include <sqlite3.h>

#include <string>

#include "platform/LoadedLibrary.h"

namespace lumo {

// SQLite, opened the first time a store on disk is opened: a headless run keeps its progress in
// memory and so never loads it, nor pays for linking its symbols at start. Only the calls the
// preference store makes.
class SqliteLibrary {
public:
    // Opens the library on the first call; it stays mapped to exit.
    static const SqliteLibrary& Get();

    // False when the library did not load or lacks a call; error() says which.
    bool ok() const { return lib_.ok(); }
    std::string error() const { return "SQLite: " + lib_.error(); }

    decltype(&::sqlite3_bind_blob64) BindBlob64 = nullptr;
    decltype(&::sqlite3_bind_int) BindInt = nullptr;
    decltype(&::sqlite3_bind_int64) BindInt64 = nullptr;
    decltype(&::sqlite3_busy_timeout) BusyTimeout = nullptr;
    decltype(&::sqlite3_clear_bindings) ClearBindings = nullptr;
    decltype(&::sqlite3_close) Close = nullptr;
    decltype(&::sqlite3_column_blob) ColumnBlob = nullptr;
    decltype(&::sqlite3_column_bytes) ColumnBytes = nullptr;
    decltype(&::sqlite3_column_int64) ColumnInt64 = nullptr;
    decltype(&::sqlite3_column_text) ColumnText = nullptr;
    decltype(&::sqlite3_column_type) ColumnType = nullptr;
    decltype(&::sqlite3_db_readonly) DbReadonly = nullptr;
    decltype(&::sqlite3_errmsg) Errmsg = nullptr;
    decltype(&::sqlite3_errstr) Errstr = nullptr;
    decltype(&::sqlite3_exec) Exec = nullptr;
    decltype(&::sqlite3_extended_result_codes) ExtendedResultCodes = nullptr;
    decltype(&::sqlite3_finalize) Finalize = nullptr;
    decltype(&::sqlite3_get_autocommit) GetAutocommit = nullptr;
    decltype(&::sqlite3_open_v2) OpenV2 = nullptr;
    decltype(&::sqlite3_prepare_v2) PrepareV2 = nullptr;
    decltype(&::sqlite3_reset) Reset = nullptr;
    decltype(&::sqlite3_step) Step = nullptr;

private:
    SqliteLibrary();
    LoadedLibrary lib_;
};

}  // namespace lumo
