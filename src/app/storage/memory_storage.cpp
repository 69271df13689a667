// Storage that lives as long as the process: a sorted map.
#include "app/storage/memory_storage.h"

namespace tw::app {

// Answers reads and writes from one map, with the mutex held for the whole of each call. Values
// and key lists are handed out as copies, so a result stays as it was when another thread writes
// afterwards.
MemoryStorage::MemoryStorage(std::map<std::string, std::string, std::less<>> values) : values_(std::move(values)) {}

std::optional<std::string> MemoryStorage::get(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MemoryStorage::set(std::string_view key, std::string value) {
    std::lock_guard lock(mutex_);
    // Replaces the value of a key that is already there, where a plain insert would keep the old
    // one.
    values_.insert_or_assign(std::string(key), std::move(value));
}

void MemoryStorage::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (const auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
    }
}

std::vector<std::string> MemoryStorage::keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(values_.size());
    // The map iterates in key order, which gives the sorted list that Storage promises.
    for (const auto& [key, value] : values_) {
        out.push_back(key);
    }
    return out;
}

std::unique_ptr<Storage> makeMemoryStorage() {
    return std::make_unique<MemoryStorage>();
}

} // namespace tw::app
