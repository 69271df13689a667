// Storage in one SQLite table of text keys and values, written by a thread of its own.
#pragma once

#include "app/storage/sqlite_connection.h"
#include "app/storage/storage.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

namespace tw::app {

/// Every value is read once at opening and then answered from memory; set and remove hand the write to the
/// writer thread, which commits each key in a transaction of its own (WAL, synchronous=FULL), so that a crash
/// or a kill at any moment leaves each key with its old value or its new one. Writes waiting for the thread
/// are merged: only the last value asked for a key is written.
class SqliteStorage final : public Storage {
public:
    /// `connection` is open on a database that passed its check; the table is created when missing.
    SqliteStorage(std::unique_ptr<SqliteConnection> connection, std::ostream& warnings);
    /// Writes what is pending, then stops the writer.
    ~SqliteStorage() override;

    std::optional<std::string> get(std::string_view key) const override;
    void set(std::string_view key, std::string value) override;
    void remove(std::string_view key) override;
    std::vector<std::string> keys() const override;
    void flush() override;
    bool persistent() const override { return !writeFailed_; }

private:
    /// Called with mutex_ held.
    void request(std::string_view key, std::optional<std::string> value);
    void writerLoop();
    void write(const std::string& key, const std::optional<std::string>& value);
    void rollBack();

    mutable std::mutex valuesMutex_;
    std::map<std::string, std::string, std::less<>> values_;
    std::unique_ptr<SqliteConnection> connection_;
    SqliteStatement put_;
    SqliteStatement erase_;
    std::ostream& warnings_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::map<std::string, std::optional<std::string>, std::less<>> pending_;
    std::uint64_t requested_ = 0;
    std::uint64_t completed_ = 0;
    bool stopping_ = false;
    std::atomic<bool> writeFailed_ = false;
    std::thread writer_;
};

/// Creates the table when missing; the writer and the command line both use it.
void createStorageTable(SqliteConnection& connection);
/// Every row of the table.
std::map<std::string, std::string, std::less<>> readStorageTable(SqliteConnection& connection);

} // namespace tw::app
