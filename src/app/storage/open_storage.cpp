// Opening the storage in the data directory: moving a damaged file aside, and playing on when nothing can be
// written.
#include "app/storage/memory_storage.h"
#include "app/storage/sqlite_storage.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <ostream>
#include <system_error>

namespace tw::app {

namespace {

bool damaged(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

/// Opens the database and checks it whole; throws SqliteError with SQLITE_CORRUPT when the check finds damage.
std::unique_ptr<SqliteConnection> openChecked(const std::filesystem::path& file) {
    auto connection = std::make_unique<SqliteConnection>(file, SqliteConnection::Mode::readWrite);
    // SQLite quietly opens a write-protected file for reading only.
    if (sqlite3_db_readonly(connection->handle(), "main") == 1) {
        throw SqliteError(file.string() + " is read-only", SQLITE_READONLY);
    }
    auto verdict = connection->queryText("PRAGMA integrity_check(1)").value_or("no answer");
    if (verdict != "ok") {
        // The check's report spans lines; the warning is one.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        throw SqliteError(file.string() + " failed its integrity check: " + verdict, SQLITE_CORRUPT);
    }
    return connection;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

/// Renames the file and its write-ahead log and shared-memory files, so that a fresh database does not pick up
/// a stale log. Returns the new name of the database file.
std::filesystem::path moveAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = file.string() + ".corrupt-" + utcStamp();
    std::filesystem::rename(file, aside);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::rename(file.string() + suffix, aside.string() + suffix, ignored);
    }
    return aside;
}

/// What can still be read from a database that cannot be written, so that the saves still resume.
std::map<std::string, std::string, std::less<>> readWhatRemains(const std::filesystem::path& file) {
    try {
        SqliteConnection connection(file, SqliteConnection::Mode::readOnlyImmutable);
        return readStorageTable(connection);
    } catch (const std::exception&) {
        return {};
    }
}

std::unique_ptr<Storage> unwritable(const std::filesystem::path& file, const std::string& reason,
                                    std::ostream& warnings) {
    warnings << "tibbitwendle: nothing will be saved: " << reason << std::endl;
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(file, error);
    return std::make_unique<MemoryStorage>(exists ? readWhatRemains(file) : decltype(readWhatRemains(file)){});
}

} // namespace

std::unique_ptr<Storage> openStorage(const std::filesystem::path& directory, std::ostream& warnings) {
    const std::filesystem::path file = directory / storageFileName;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        return unwritable(file, "cannot create " + directory.string() + ": " + error.message(), warnings);
    }
    for (int attempt = 0;; ++attempt) {
        try {
            return std::make_unique<SqliteStorage>(openChecked(file), warnings);
        } catch (const SqliteError& failure) {
            if (!damaged(failure.code) || attempt > 0) {
                return unwritable(file, failure.what(), warnings);
            }
            try {
                const auto aside = moveAside(file);
                warnings << "tibbitwendle: " << file.string() << " is damaged (" << failure.what() << "); moved it to "
                         << aside.string() << " and started a fresh store" << std::endl;
            } catch (const std::exception& renameFailure) {
                return unwritable(file, renameFailure.what(), warnings);
            }
        }
    }
}

} // namespace tw::app
