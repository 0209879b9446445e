/*
 * Loads SQLite at run time and fills a table of function pointers from it. The first Get() builds
 * the one shared instance, whose constructor names the library and binds each pointer to its
 * symbol; callers check ok() before calling through the pointers.
 */
#include "platform/SqliteLibrary.h"

namespace lumo {

SqliteLibrary::SqliteLibrary() : lib_{"libsqlite3.so.0"} {
    lib_.Bind(BindBlob64, "sqlite3_bind_blob64");
    lib_.Bind(BindInt, "sqlite3_bind_int");
    lib_.Bind(BindInt64, "sqlite3_bind_int64");
    lib_.Bind(BusyTimeout, "sqlite3_busy_timeout");
    lib_.Bind(ClearBindings, "sqlite3_clear_bindings");
    lib_.Bind(Close, "sqlite3_close");
    lib_.Bind(ColumnBlob, "sqlite3_column_blob");
    // The symbol name alone ties a field to its function: ColumnBytes and ColumnType share one
    // signature, so swapping their names would still compile.
    lib_.Bind(ColumnBytes, "sqlite3_column_bytes");
    lib_.Bind(ColumnInt64, "sqlite3_column_int64");
    lib_.Bind(ColumnText, "sqlite3_column_text");
    lib_.Bind(ColumnType, "sqlite3_column_type");
    lib_.Bind(DbReadonly, "sqlite3_db_readonly");
    lib_.Bind(Errmsg, "sqlite3_errmsg");
    lib_.Bind(Errstr, "sqlite3_errstr");
    lib_.Bind(Exec, "sqlite3_exec");
    lib_.Bind(ExtendedResultCodes, "sqlite3_extended_result_codes");
    lib_.Bind(Finalize, "sqlite3_finalize");
    lib_.Bind(GetAutocommit, "sqlite3_get_autocommit");
    lib_.Bind(OpenV2, "sqlite3_open_v2");
    lib_.Bind(PrepareV2, "sqlite3_prepare_v2");
    lib_.Bind(Reset, "sqlite3_reset");
    lib_.Bind(Step, "sqlite3_step");
}

const SqliteLibrary& SqliteLibrary::Get() {
    // Never destroyed: a store closed at exit still calls through it.
    static const SqliteLibrary* const library = new SqliteLibrary();
    return *library;
}

}  // namespace lumo
