// Storage kept in memory only.
#pragma once

#include "app/storage/storage.h"

#include <map>
#include <mutex>

namespace tw::app {

// Implements Storage on a mutex-guarded map that may start out filled. A write is complete once
// set or remove returns, so flush has nothing to wait for, and persistent is constantly false.
class MemoryStorage final : public Storage {
public:
    explicit MemoryStorage(std::map<std::string, std::string, std::less<>> values = {});

    std::optional<std::string> get(std::string_view key) const override;
    void set(std::string_view key, std::string value) override;
    void remove(std::string_view key) override;
    std::vector<std::string> keys() const override;
    void flush() override {}
    bool persistent() const override { return false; }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace tw::app
