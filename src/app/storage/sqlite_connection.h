// A SQLite connection and its prepared statements, with failures thrown as errors naming the database.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tw::app {

/// A failed SQLite call; `code` is SQLite's primary result code (SQLITE_NOTADB, SQLITE_CORRUPT, ...).
struct SqliteError : std::runtime_error {
    SqliteError(const std::string& message, int code) : std::runtime_error(message), code(code) {}
    int code;
};

/// How long a statement waits for another process's lock on the file before it fails.
inline constexpr int busyTimeoutMs = 5000;

class SqliteConnection {
public:
    enum class Mode { readWrite, readOnlyImmutable };

    SqliteConnection(const std::filesystem::path& file, Mode mode);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// Runs statements that return nothing of interest.
    void execute(std::string_view sql);
    /// The first column of the first row, as text; none when there is no row.
    std::optional<std::string> queryText(std::string_view sql);

    sqlite3* handle() const { return db_; }
    const std::filesystem::path& file() const { return file_; }
    /// Throws the connection's last error for `result`, prefixed by `what`.
    [[noreturn]] void fail(int result, std::string_view what) const;

private:
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

class SqliteStatement {
public:
    SqliteStatement(SqliteConnection& connection, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bindText(int index, std::string_view text);
    /// True while there is a row to read; false when done.
    bool step();
    std::string columnText(int column) const;
    /// Makes the statement ready to bind and run again.
    void reset();

private:
    SqliteConnection& connection_;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace tw::app
