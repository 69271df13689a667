// The persistent key-value store of text keys and text values, and how the program opens it.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::app {

/// Text keys and text values that outlive the process. Safe to use from several threads. Reads answer at once
/// and see every write already requested; writes reach the disk later, each key's new value whole or not at all;
/// flush() returns when every requested write is on disk (or has failed).
class Storage {
public:
    virtual ~Storage() = default;

    virtual std::optional<std::string> get(std::string_view key) const = 0;
    virtual void set(std::string_view key, std::string value) = 0;
    /// Nothing happens when the key is absent.
    virtual void remove(std::string_view key) = 0;
    /// Every stored key, sorted.
    virtual std::vector<std::string> keys() const = 0;
    virtual void flush() = 0;
    /// False when writes cannot reach the disk: nothing will outlive the process.
    virtual bool persistent() const = 0;
};

/// Keeps everything in memory only; for tests and for when the data directory cannot be written.
std::unique_ptr<Storage> makeMemoryStorage();

/// The database file's name inside the data directory.
inline constexpr std::string_view storageFileName = "storage.sqlite3";

/// The data directory: `option` (the command line's --data-dir) when given, else $TIBBITWENDLE_DATA_DIR, else
/// $XDG_DATA_HOME/tibbitwendle, else ~/.local/share/tibbitwendle. Throws when none of them can be formed.
std::filesystem::path dataDirectory(const std::optional<std::filesystem::path>& option = std::nullopt);

/// The SQLite store `storage.sqlite3` in `directory`, which is created when missing. A file there that is not
/// a database, or fails its integrity check, is renamed `storage.sqlite3.corrupt-<UTC time>` and a fresh store
/// begins; one line on `warnings` says so. When the directory or the file cannot be written, says once on
/// `warnings` that nothing will be saved and keeps the values in memory (starting from whatever could still be
/// read). Never throws for a bad disk.
std::unique_ptr<Storage> openStorage(const std::filesystem::path& directory, std::ostream& warnings);

} // namespace tw::app
