// Stored values of the persisted slices: their form, version 23 and how older values are brought up to it.
#include "app/saved_games/persisted_slices.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tw::app {

namespace {

constexpr std::string_view userSettingsMembers[] = {"userSettings"};
constexpr std::string_view savedGamesMembers[] = {"saves", "lastSavedCampaignLocator"};
constexpr std::string_view spritesheetOverrideMembers[] = {"overrides"};

// `persistedSliceInfo` indexes this table by the enum's value, so the rows must stay in the order
// of `PersistedSlice`.
const PersistedSliceInfo sliceInfos[] = {
    {"userSettings", userSettingsKey, userSettingsMembers},
    {"savedGames", savedGamesKey, savedGamesMembers},
    {"spritesheetOverride", spritesheetOverrideKey, spritesheetOverrideMembers},
};

// The marker is JSON text that goes into the outer object as a string, so reading the version
// takes a second parse.
std::string persistMarker() {
    return Json{{"version", persistVersion}, {"rehydrated", true}}.dump();
}

// Gives -1 when no usable version is found. That is below `persistVersion`, so such a value is
// migrated like an old one.
int storedVersion(const Json& outer) {
    if (!outer.contains("_persist") || !outer["_persist"].is_string()) {
        return -1;
    }
    const Json marker = parseJsonText(outer["_persist"].get<std::string>());
    if (!marker.is_object() || !marker.contains("version") || !marker["version"].is_number()) {
        return -1;
    }
    // A version no program wrote (a fraction, or beyond any int) is read as none at all.
    const double version = marker["version"].get<double>();
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. A version of 22.5 or 1e12 gives -1.
    if (version != std::floor(version) || version < std::numeric_limits<int>::min() ||
        version > std::numeric_limits<int>::max()) {
        return -1;
    }
    return static_cast<int>(version);
}

// Turns `{"infiniteLivesPoke": true}` into `{"pokesEnabled": {"infiniteLives": true}}`. The values
// are moved as they are, whatever their type.
void movePokesUnderPokesEnabled(Json& settings) {
    if (!settings.is_object()) {
        return;
    }
    Json pokes = Json::object();
    for (const auto& [old, now] :
         {std::pair{"infiniteLivesPoke", "infiniteLives"}, std::pair{"infiniteDoughnutsPoke", "infiniteDoughnuts"}}) {
        if (settings.contains(old)) {
            pokes[now] = settings[old];
            settings.erase(old);
        }
    }
    // With no old key present, an existing `pokesEnabled` stays untouched; with even one, it is
    // replaced as a whole.
    if (!pokes.empty()) {
        settings["pokesEnabled"] = std::move(pokes);
    }
}

/// The progress record of a save in the old whole-store form, or null.
const Json* progressOfWholeStore(const Json& store) {
    // `gameInPlay` is tried before `gameMenus`. The pointer returned leads into `store` and is
    // valid only while that value lives unchanged.
    for (const char* slice : {"gameInPlay", "gameMenus"}) {
        if (store.is_object() && store.contains(slice) && store[slice].is_object() &&
            store[slice].contains("gameInPlay")) {
            return &store[slice]["gameInPlay"];
        }
    }
    return nullptr;
}

// Saves without a `store` are already in the short form and are skipped. One whose store holds no
// progress record is left as it is.
void reduceWholeStoreSaves(Json& saves) {
    if (!saves.is_object()) {
        return;
    }
    for (auto& [key, save] : saves.items()) {
        if (!save.is_object() || !save.contains("store")) {
            continue;
        }
        if (const Json* progress = progressOfWholeStore(save["store"])) {
            // `progress` points inside `save["store"]`, so the record is copied out before the
            // erase destroys it.
            Json kept = *progress;
            save["gameInPlay"] = std::move(kept);
            save.erase("store");
        }
    }
}

} // namespace

const PersistedSliceInfo& persistedSliceInfo(PersistedSlice slice) {
    return sliceInfos[static_cast<std::size_t>(slice)];
}

// The texts are already JSON and are stored as strings without parsing, so a setting ends up
// encoded twice: `{"userSettings": "{\"gameSpeed\":1}"}`. A member missing from `texts` is left
// out, and a name foreign to the slice is ignored.
std::string encodeStoredSlice(PersistedSlice slice, const std::map<std::string, std::string, std::less<>>& texts) {
    Json outer = Json::object();
    for (std::string_view member : persistedSliceInfo(slice).members) {
        if (const auto found = texts.find(member); found != texts.end()) {
            outer[std::string(member)] = found->second;
        }
    }
    outer["_persist"] = persistMarker();
    return outer.dump();
}

// Undoes `encodeStoredSlice`: the outer object is parsed first, then each member's text. An absent
// member stays absent in the result, but one that is not text throws, so callers must expect
// exceptions.
Json decodeStoredSlice(PersistedSlice slice, std::string_view stored) {
    const Json outer = parseJsonText(stored);
    if (!outer.is_object()) {
        throw std::runtime_error("the stored value is not a JSON object");
    }
    Json members = Json::object();
    for (std::string_view member : persistedSliceInfo(slice).members) {
        const std::string name(member);
        if (!outer.contains(name)) {
            continue;
        }
        if (!outer[name].is_string()) {
            throw std::runtime_error("the stored member " + name + " is not JSON text");
        }
        members[name] = parseJsonText(outer[name].get<std::string>());
    }
    // A version above `persistVersion` is returned unchanged.
    if (storedVersion(outer) < persistVersion) {
        migrateTo23(slice, members);
    }
    return members;
}

// Works on parsed members, not on stored text. Running it again on migrated members changes
// nothing, and sprite-sheet overrides have no step here.
void migrateTo23(PersistedSlice slice, Json& members) {
    if (slice == PersistedSlice::userSettings && members.contains("userSettings")) {
        movePokesUnderPokesEnabled(members["userSettings"]);
    } else if (slice == PersistedSlice::savedGames && members.contains("saves")) {
        reduceWholeStoreSaves(members["saves"]);
    }
}

namespace {

// Each slice is converted only while its new key has no value, so data already stored in the new
// form wins over the old.
void convertLegacy(Storage& storage, const std::string& stored) {
    const Json old = parseJsonText(stored);
    if (!old.is_object()) {
        return;
    }
    const bool hasPersist = old.contains("_persist");
    if (old.contains("savedGames") && old["savedGames"].is_string() && !storage.get(savedGamesKey)) {
        const Json savedGames = parseJsonText(old["savedGames"].get<std::string>());
        // Members must be JSON text inside the outer object, hence the inner `dump`; missing saves
        // become the text `{}`.
        Json converted{{"saves", savedGames.is_object() && savedGames.contains("saves") ? savedGames["saves"].dump()
                                                                                        : Json::object().dump()}};
        // Carrying the old marker over keeps the old version number, so `decodeStoredSlice` still
        // migrates the value when it is read.
        if (hasPersist) {
            converted["_persist"] = old["_persist"];
        }
        if (savedGames.is_object() && savedGames.contains("lastSavedCampaignLocator")) {
            converted["lastSavedCampaignLocator"] = savedGames["lastSavedCampaignLocator"].dump();
        }
        storage.set(savedGamesKey, converted.dump());
    }
    if (old.contains("userSettings") && old["userSettings"].is_string() && !storage.get(userSettingsKey)) {
        // The settings are already JSON text here and pass through unparsed.
        Json converted{{"userSettings", old["userSettings"]}};
        if (hasPersist) {
            converted["_persist"] = old["_persist"];
        }
        storage.set(userSettingsKey, converted.dump());
    }
}

} // namespace

// The new keys are written before the old one is removed. If the program stops in between, the
// next run finds the old value again and skips the slices already stored.
void migrateLegacyKey(Storage& storage) {
    const auto stored = storage.get(legacyCombinedKey);
    if (!stored) {
        return;
    }
    try {
        convertLegacy(storage, *stored);
    } catch (const std::exception&) {
        // An unreadable old value is dropped: nothing in it can be trusted, and the new keys start fresh.
    }
    storage.remove(legacyCombinedKey);
}

} // namespace tw::app
