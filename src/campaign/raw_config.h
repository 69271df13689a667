// The configs of items as a campaign or a saved game wrote them, kept in one table for saving alone.
//
// Saving writes an item's config as it was written, unknown fields included, so that loading the save parses
// the same typed config; nothing else reads it (the simulation works from the typed config). The table holds
// one copy per distinct text for the life of the process, and an item holds only a reference into it, so an
// item made from a definition costs neither a copy of the JSON nor a reference count.
#pragma once

#include "support/json_fwd.h"

#include <atomic>

namespace tw {

/// A reference to one config in the table, or to none (saved as an empty record).
class RawConfig {
public:
    RawConfig() = default;
    /// The table's copy of `config`, added on first use. Configs are the same only when their texts are, so a
    /// 1.0 stays 1.0 and a -0 stays -0. Safe to call from any thread.
    static RawConfig of(const Json& config);

    /// The config as written, or an empty record for none.
    const Json& json() const;
    explicit operator bool() const { return json_ != nullptr; }
    friend bool operator==(const RawConfig&, const RawConfig&) = default;

private:
    friend class DefinitionRawConfig;
    explicit RawConfig(const Json* json) : json_(json) {}
    const Json* json_ = nullptr;
};

/// A definition's RawConfig, looked up in the table the first time an item is made from the definition and
/// then kept: decoding a campaign adds nothing to the table, and entering a room again finds it at once.
class DefinitionRawConfig {
public:
    DefinitionRawConfig() = default;
    // noexcept, so that a vector of definitions still moves them when it grows.
    DefinitionRawConfig(const DefinitionRawConfig& other) noexcept
        : found_(other.found_.load(std::memory_order_acquire)) {}
    DefinitionRawConfig& operator=(const DefinitionRawConfig& other) noexcept {
        found_.store(other.found_.load(std::memory_order_acquire), std::memory_order_release);
        return *this;
    }
    /// Forgets the reference, for a definition whose config changed.
    void reset() { found_.store(nullptr, std::memory_order_release); }
    RawConfig of(const Json& config) const;

private:
    mutable std::atomic<const Json*> found_{nullptr};
};

} // namespace tw
