// The root state's initial values and its JSON form.
#include "app/store/store_state.h"

#include <cmath>
#include <cstdint>

namespace tw::store {

namespace {

/// The selected room shows only while there is one, so dumps of a store without cheats stay as they were.
Json debugToJson(const DebugSlice& debug) {
    Json json{{"cheatsOn", debug.cheatsOn}};
    if (debug.selectedRoomId) {
        json["selectedRoomId"] = *debug.selectedRoomId;
    }
    return json;
}

// Writes a set as an object with true under each id, so {"a", "b"} becomes {"a": true, "b": true}
// and an empty set becomes {}. trueKeys reads this form back.
Json setToTrueMap(const std::set<std::string>& ids) {
    Json map = Json::object();
    for (const auto& id : ids) {
        map[id] = true;
    }
    return map;
}

// The inverse of setToTrueMap. A value that is not an object gives an empty set, and a key counts
// only when its value is true: {"a": true, "b": false} gives just "a".
std::set<std::string> trueKeys(const Json& map) {
    std::set<std::string> ids;
    if (map.is_object()) {
        for (const auto& [id, value] : map.items()) {
            if (value == true) {
                ids.insert(id);
            }
        }
    }
    return ids;
}

/// The upscale's sizes and engine scale are whole numbers.
Json integer(double value) {
    // llround takes halves away from zero, so 2.5 becomes 3. The integer type also makes the dump
    // show 3 rather than 3.0.
    return static_cast<std::int64_t>(std::llround(value));
}

Json xyToJson(const Xy& xy) {
    return Json{{"x", integer(xy.x)}, {"y", integer(xy.y)}};
}

} // namespace

Json OpenMenu::toJson() const {
    Json json{{"menuId", menuId}, {"scrollableSelection", scrollableSelection}, {"menuParam", menuParam}};
    if (focussedItemId) {
        json["focussedItemId"] = *focussedItemId;
    }
    return json;
}

std::map<std::string, bool> ProgressRecord::initialPlanets() {
    std::map<std::string, bool> planets;
    // Each crown planet gets an entry from the start, because toJson looks them up with at(),
    // which throws for a missing key.
    for (const auto planet : crownPlanets) {
        planets[std::string(planet)] = false;
    }
    return planets;
}

Json ProgressRecord::toJson() const {
    Json json = Json::object();
    if (campaignLocator) {
        json["campaignLocator"] = campaignLocator->toJson();
    }
    Json planets = Json::object();
    for (const auto planet : crownPlanets) {
        // Walks crownPlanets, not the map, so a name outside that list which fromJson took in is
        // not written out again.
        planets[std::string(planet)] = planetsLiberated.at(std::string(planet));
    }
    json["planetsLiberated"] = planets;
    json["roomsExplored"] = setToTrueMap(roomsExplored);
    json["scrollsRead"] = setToTrueMap(scrollsRead);
    if (reincarnationPoint) {
        json["reincarnationPoint"] = *reincarnationPoint;
    }
    json["freeCharacters"] = setToTrueMap(freeCharacters);
    return json;
}

// Reads what toJson writes. Only a record that is not an object is refused; a missing or null
// member leaves the field as a new record has it.
ProgressRecord ProgressRecord::fromJson(const Json& json) {
    if (!json.is_object()) {
        throw std::runtime_error("a progress record must be an object, not " + json.dump());
    }
    ProgressRecord record;
    if (json.contains("campaignLocator") && !json["campaignLocator"].is_null()) {
        record.campaignLocator = CampaignLocator::fromJson(json["campaignLocator"]);
    }
    if (json.contains("planetsLiberated") && json["planetsLiberated"].is_object()) {
        for (const auto& [planet, liberated] : json["planetsLiberated"].items()) {
            // Entries overlay the initial map instead of replacing it, so planets the record does
            // not name stay false. Any value other than true also counts as false.
            record.planetsLiberated[planet] = liberated == true;
        }
    }
    // The fallback object covers a missing member, and trueKeys covers one that is null or of the
    // wrong type.
    record.roomsExplored = trueKeys(json.value("roomsExplored", Json::object()));
    record.scrollsRead = trueKeys(json.value("scrollsRead", Json::object()));
    if (json.contains("reincarnationPoint") && !json["reincarnationPoint"].is_null()) {
        // Makes one copy that later states share by pointer. The defaulted == compares that
        // pointer, not the text, so two records parsed from the same JSON differ once they have a
        // reincarnation point.
        record.reincarnationPoint = std::make_shared<const Json>(json["reincarnationPoint"]);
    }
    record.freeCharacters = trueKeys(json.value("freeCharacters", Json::object()));
    return record;
}

Json AssigningInput::toJson() const {
    return Json{{"action", action}, {"presses", {{"keys", keys}, {"gamepadButtons", gamepadButtons}}}, {"axes", axes}};
}

// The groups are present but empty, so a lookup of a setting inside them finds no override and
// goes on to the defaults.
Json UserSettingsSlice::initialOverrides() {
    return Json{
        {"displaySettings", Json::object()}, {"soundSettings", Json::object()}, {"pokesEnabled", Json::object()}};
}

OpenMenus GameMenusSlice::initialMenus() {
    // The stack starts with the main menu alone, marked as not closable and with no item focused.
    return {OpenMenu{"mainMenu", false, Json{{"isClosable", false}}, std::nullopt}};
}

// Only cssUpscale keeps its fraction; the engine scale and both sizes are rounded by integer().
Json upscaleToJson(const render::Upscale& upscale) {
    return Json{{"gameEngineUpscale", integer(upscale.gameEngineUpscale)},
                {"cssUpscale", upscale.cssUpscale},
                {"gameEngineScreenSize", xyToJson(upscale.gameEngineScreenSize)},
                {"canvasSize", xyToJson(upscale.canvasSize)},
                {"rotate90", upscale.rotate90}};
}

Json spritesheetOverridesToJson(const SpritesheetOverrideSlice& slice) {
    Json overrides = Json::object();
    for (const auto& [name, dataUrl] : slice.overrides) {
        overrides[name] = dataUrl;
    }
    return overrides;
}

Json savesToJson(const SavedGamesSlice& slice) {
    Json saves = Json::object();
    for (const auto& [key, save] : slice.saves) {
        // Copies the shared record into the dump, so each entry in saves must point to a record.
        saves[key] = *save;
    }
    return saves;
}

Json RootState::toJson() const {
    // Keeps the order of the stack, so the first element of the array is the menu being shown.
    Json menus = Json::array();
    for (const auto& menu : gameMenus.openMenus) {
        menus.push_back(menu.toJson());
    }
    Json settings{{"userSettings", userSettings.userSettings}};
    // Optional members are left out when unset rather than written as null, here and for the last
    // saved campaign below.
    if (userSettings.assigningInput) {
        settings["assigningInput"] = userSettings.assigningInput->toJson();
    }
    Json saved{{"saves", savesToJson(savedGames)}};
    if (savedGames.lastSavedCampaignLocator) {
        saved["lastSavedCampaignLocator"] = savedGames.lastSavedCampaignLocator->toJson();
    }
    // Several slices hold a field of their own name, hence the doubled names such as
    // upscale.upscale. deviceType is not written.
    return Json{
        {"userSettings", settings},
        {"upscale", {{"upscale", upscaleToJson(upscale.upscale)}}},
        {"assetsLoading", {{"count", assetsLoading.count}}},
        {"releaseApi", {{"queries", releaseApi.queries}}},
        {"spritesheetOverride", {{"overrides", spritesheetOverridesToJson(spritesheetOverride)}}},
        {"gameInPlay", {{"gameInPlay", gameInPlay.gameInPlay.toJson()}, {"gameRunning", gameInPlay.gameRunning}}},
        {"savedGames", saved},
        {"gameMenus", {{"openMenus", menus}}},
        {"campaignsApi", {{"queries", campaignsApi.queries}}},
        {"debug", debugToJson(debug)}};
}

std::string campaignLocatorKey(const CampaignLocator& locator) {
    // JSON text keeps the two parts apart, where plain joining could give two campaigns the same
    // key. The saves map is keyed by this text, so entries stored under one form are not found
    // under another.
    return canonicalJson(Json{{"userId", locator.userId}, {"campaignName", locator.campaignName}}).dump();
}

} // namespace tw::store
