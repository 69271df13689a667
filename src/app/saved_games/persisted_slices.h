// The three store slices kept in storage: their keys and members, the stored form with its version, the
// migrations of older stored values, and the older combined key.
#pragma once

#include "app/storage/storage.h"
#include "support/json_text.h"

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace tw::app {

enum class PersistedSlice { userSettings, savedGames, spritesheetOverride };
inline constexpr std::array<PersistedSlice, 3> persistedSlices{PersistedSlice::userSettings, PersistedSlice::savedGames,
                                                               PersistedSlice::spritesheetOverride};

/// The version every slice is stored with.
inline constexpr int persistVersion = 23;

inline constexpr std::string_view userSettingsKey = "persist:tiwol/userSettings";
inline constexpr std::string_view savedGamesKey = "persist:tiwol/savedGames";
inline constexpr std::string_view spritesheetOverrideKey = "persist:tiwol/spritesheetOverride";
/// The older combined form: read once and removed, never written.
inline constexpr std::string_view legacyCombinedKey = "persist:tiwol/gameMenus/userSettings";

struct PersistedSliceInfo {
    /// The slice's name in the store.
    std::string_view name;
    std::string_view key;
    /// The slice's members that are stored, in their stored order.
    std::span<const std::string_view> members;
};
const PersistedSliceInfo& persistedSliceInfo(PersistedSlice slice);

/// The stored value: a JSON object with one text member per member given (its JSON text), then `_persist`.
std::string encodeStoredSlice(PersistedSlice slice, const std::map<std::string, std::string, std::less<>>& texts);

/// The slice's members read back from a stored value, each parsed from its own text, brought up to version 23
/// by the migrations when stored with a lower one. Only the slice's own members are kept. Throws when the
/// value or any member's text is not JSON.
Json decodeStoredSlice(PersistedSlice slice, std::string_view stored);

/// Migration 23 on a slice's parsed members: pokes of the settings moved under `pokesEnabled`, saves of the old
/// whole-store form reduced to their progress record.
void migrateTo23(PersistedSlice slice, Json& members);

/// Runs before any slice is read: converts the older combined key into the keys of settings and saved games
/// that do not exist yet (silently stopping at anything unparsable), then removes it.
void migrateLegacyKey(Storage& storage);

} // namespace tw::app
