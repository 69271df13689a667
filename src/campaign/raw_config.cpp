// The table of configs as written: one copy per distinct text, found by the text's hash.
#include "campaign/raw_config.h"

#include "support/json_text.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tw {

namespace {

struct Entry {
    std::string text;
    Json config;
};

struct RawConfigTable {
    std::mutex mutex;
    std::unordered_multimap<std::size_t, std::unique_ptr<const Entry>> byHash;
};

RawConfigTable& table() {
    static auto* kept = new RawConfigTable; // never destroyed: items may outlive static destruction
    return *kept;
}

const Json& emptyRecord() {
    static const Json* empty = new Json(Json::object());
    return *empty;
}

} // namespace

RawConfig RawConfig::of(const Json& config) {
    std::string text = config.dump();
    const std::size_t hash = std::hash<std::string>{}(text);
    RawConfigTable& shared = table();
    const std::lock_guard lock(shared.mutex);
    const auto [first, last] = shared.byHash.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (it->second->text == text) {
            return RawConfig(&it->second->config);
        }
    }
    auto entry = std::make_unique<const Entry>(Entry{std::move(text), config});
    return RawConfig(&shared.byHash.emplace(hash, std::move(entry))->second->config);
}

const Json& RawConfig::json() const {
    return json_ ? *json_ : emptyRecord();
}

RawConfig DefinitionRawConfig::of(const Json& config) const {
    if (const Json* found = found_.load(std::memory_order_acquire)) {
        return RawConfig(found);
    }
    const RawConfig shared = RawConfig::of(config);
    found_.store(shared.json_, std::memory_order_release);
    return shared;
}

} // namespace tw
