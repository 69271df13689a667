// The SQLite storage's reads at opening and its writer thread.
#include "app/storage/sqlite_storage.h"

#include <ostream>

namespace tw::app {

// Keeps the whole table in a map for reads and passes changes to a writer thread through pending_.
// valuesMutex_ guards the map, while mutex_ guards the pending changes, the counters and the stop
// flag; neither is held during a disk write, so reads and new requests do not wait for the disk.
// After construction only the writer thread uses the connection and its statements. The requested_
// and completed_ counters tell flush when its writes have been dealt with.
void createStorageTable(SqliteConnection& connection) {
    connection.execute("CREATE TABLE IF NOT EXISTS storage (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
}

std::map<std::string, std::string, std::less<>> readStorageTable(SqliteConnection& connection) {
    std::map<std::string, std::string, std::less<>> values;
    SqliteStatement rows(connection, "SELECT key, value FROM storage");
    while (rows.step()) {
        values.emplace(rows.columnText(0), rows.columnText(1));
    }
    return values;
}

namespace {

// Runs before the first read and before put_ and erase_ are prepared, as all of these need the
// table to exist.
SqliteConnection& prepared(SqliteConnection& connection) {
    connection.execute("PRAGMA journal_mode=WAL");
    connection.execute("PRAGMA synchronous=FULL");
    createStorageTable(connection);
    return connection;
}

} // namespace

// Members are initialised in the order the class declares them: the table is read before the
// connection is moved, the statements use the moved connection, and the thread starts last, when
// all it touches exists.
SqliteStorage::SqliteStorage(std::unique_ptr<SqliteConnection> connection, std::ostream& warnings)
    : values_(readStorageTable(prepared(*connection))), connection_(std::move(connection)),
      put_(*connection_, "INSERT INTO storage (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"),
      erase_(*connection_, "DELETE FROM storage WHERE key = ?1"), warnings_(warnings),
      writer_([this] { writerLoop(); }) {}

SqliteStorage::~SqliteStorage() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the writer cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

std::optional<std::string> SqliteStorage::get(std::string_view key) const {
    std::lock_guard lock(valuesMutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void SqliteStorage::set(std::string_view key, std::string value) {
    // Both locks at once, so that two threads setting one key leave memory and disk with the same value.
    std::scoped_lock lock(valuesMutex_, mutex_);
    values_.insert_or_assign(std::string(key), value);
    request(key, std::move(value));
}

void SqliteStorage::remove(std::string_view key) {
    std::scoped_lock lock(valuesMutex_, mutex_);
    if (const auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
    }
    // Requested even when the map lacks the key; deleting an absent row does nothing.
    request(key, std::nullopt);
}

std::vector<std::string> SqliteStorage::keys() const {
    std::lock_guard lock(valuesMutex_);
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        out.push_back(key);
    }
    return out;
}

void SqliteStorage::request(std::string_view key, std::optional<std::string> value) {
    // A newer request replaces a waiting one for the same key; an empty optional stands for a
    // deletion.
    pending_.insert_or_assign(std::string(key), std::move(value));
    ++requested_;
    wake_.notify_one();
}

void SqliteStorage::flush() {
    std::unique_lock lock(mutex_);
    // Later requests do not extend the wait: with requested_ at 5, flush returns once completed_
    // reaches 5.
    const std::uint64_t target = requested_;
    written_.wait(lock, [&] { return completed_ >= target; });
}

void SqliteStorage::writerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
        // Pending work is looked at before stopping, so the thread ends only after writing what
        // was left.
        if (pending_.empty()) {
            return;
        }
        auto batch = std::move(pending_);
        pending_.clear();
        // Taken together with the batch under one lock. Three sets of one key raise the counter by
        // 3 but leave one entry, and writing that entry covers all three.
        const std::uint64_t covered = requested_;
        lock.unlock();
        for (const auto& [key, value] : batch) {
            write(key, value);
        }
        lock.lock();
        // Advances even if a write failed, otherwise flush would wait forever.
        completed_ = covered;
        written_.notify_all();
    }
}

void SqliteStorage::rollBack() {
    try {
        connection_->execute("ROLLBACK");
    } catch (const SqliteError&) {
        // SQLite has already rolled the transaction back by itself (a full disk does that).
    }
}

void SqliteStorage::write(const std::string& key, const std::optional<std::string>& value) {
    try {
        // Takes the write lock at once, so waiting for another process happens here. If this fails
        // no transaction is open, and the inner handler with its rollback is not reached.
        connection_->execute("BEGIN IMMEDIATE");
        try {
            SqliteStatement& statement = value ? put_ : erase_;
            statement.bindText(1, key);
            if (value) {
                statement.bindText(2, *value);
            }
            statement.step();
            statement.reset();
            connection_->execute("COMMIT");
        } catch (...) {
            // Both are reset because either may have failed halfway, and the next write has to
            // bind them afresh.
            put_.reset();
            erase_.reset();
            rollBack();
            throw;
        }
    } catch (const std::exception& error) {
        // Play goes on without saving; one line says so, not one per save.
        if (!writeFailed_.exchange(true)) {
            warnings_ << "tibbitwendle: nothing will be saved: " << error.what() << std::endl;
        }
    }
}

} // namespace tw::app
