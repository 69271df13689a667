// The thin layer over SQLite's C interface that the storage uses.
#include "app/storage/sqlite_connection.h"

#include <sqlite3.h>

namespace tw::app {

// Wraps a SQLite handle and its prepared statements so that their lifetimes follow C++ scopes and
// failed opens, prepares, binds and steps become SqliteError. A statement keeps a reference to its
// connection and must be destroyed before it, because sqlite3_close refuses to close while
// statements remain. The usual cycle is bindText, step, columnText while step returns true, then
// reset before binding again.
SqliteConnection::SqliteConnection(const std::filesystem::path& file, Mode mode) : file_(file) {
    int result = SQLITE_OK;
    if (mode == Mode::readWrite) {
        result = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else {
        // Immutable: reads a database in a directory where SQLite could not create its shared-memory file.
        char* uri = sqlite3_mprintf("file:%q?immutable=1", file.c_str());
        result = sqlite3_open_v2(uri, &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        sqlite3_free(uri);
    }
    if (result != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and none when it ran out of
        // memory. The message is copied first because it belongs to the handle, which must be
        // closed here: the destructor does not run after a constructor throws.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError("cannot open " + file.string() + ": " + message, result & 0xff);
    }
    // From here results may carry extended codes, which is why errors are masked with 0xff:
    // SQLITE_IOERR_READ, 266, becomes 10, SQLITE_IOERR.
    sqlite3_extended_result_codes(db_, 1);
    // Another process (the command line, a second game) may hold the file for a moment, even while this one
    // runs its opening check: every statement waits for it rather than failing.
    sqlite3_busy_timeout(db_, busyTimeoutMs);
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

void SqliteConnection::fail(int result, std::string_view what) const {
    throw SqliteError(std::string(what) + " in " + file_.string() + ": " + sqlite3_errmsg(db_), result & 0xff);
}

void SqliteConnection::execute(std::string_view sql) {
    const std::string text(sql);
    char* error = nullptr;
    const int result = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errstr(result);
        sqlite3_free(error);
        throw SqliteError(text + " in " + file_.string() + ": " + message, result & 0xff);
    }
}

std::optional<std::string> SqliteConnection::queryText(std::string_view sql) {
    // Further rows are ignored, and a NULL in the first column comes back as an empty string, not
    // as none.
    SqliteStatement statement(*this, sql);
    if (!statement.step()) {
        return std::nullopt;
    }
    return statement.columnText(0);
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, std::string_view sql) : connection_(connection) {
    const int result =
        sqlite3_prepare_v2(connection.handle(), sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (result != SQLITE_OK) {
        connection.fail(result, "cannot prepare \"" + std::string(sql) + "\"");
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view need not outlive this
    // call. Parameter indexes start at 1.
    const int result = sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (result != SQLITE_OK) {
        connection_.fail(result, "cannot bind a value");
    }
}

bool SqliteStatement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    connection_.fail(result, "cannot run \"" + std::string(sqlite3_sql(statement_)) + "\"");
}

std::string SqliteStatement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // The byte count is asked for after the text, since fetching the text may convert the value;
    // using it also keeps embedded zero bytes.
    const int bytes = sqlite3_column_bytes(statement_, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

void SqliteStatement::reset() {
    // Resetting alone would keep the old bindings, and binding to a stepped statement without a
    // reset is an error.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

} // namespace tw::app
