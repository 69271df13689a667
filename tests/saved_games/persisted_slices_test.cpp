// The stored form of the persisted slices, migration 23 and the older combined key, on real stored values.
#include "app/saved_games/persisted_slices.h"
#include "storage_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tw::app {
namespace {

using testing::ScratchDirectory;

// The comparison is made on the whole text, so it also pins the order of the members and the
// marker's place after them. The name "ignored" is no member of this slice, and encoding drops it
// without an error.
TEST(StoredSlice, EachMemberIsItsOwnJsonTextBesideThePersistMarker) {
    const std::string stored =
        encodeStoredSlice(PersistedSlice::savedGames, {{"saves", R"({"k":{"saveTime":1}})"}, {"ignored", "1"}});
    EXPECT_EQ(stored, R"({"saves":"{\"k\":{\"saveTime\":1}}","_persist":"{\"version\":23,\"rehydrated\":true}"})");
    // Decoding undoes the double encoding, parsing each member's text, and leaves the marker out
    // of the result.
    const Json members = decodeStoredSlice(PersistedSlice::savedGames, stored);
    EXPECT_EQ(members, Json::parse(R"({"saves":{"k":{"saveTime":1}}})"));
}

TEST(StoredSlice, UnreadableValuesFail) {
    // The four values fail at different depths: text that isn't JSON, JSON that isn't an object, a
    // member whose own text is broken, and a member stored as an object where its JSON text is
    // expected.
    for (const char* stored : {"not json", "[1]", R"({"userSettings":"{broken"})", R"({"userSettings":{"a":1}})"}) {
        EXPECT_THROW(decodeStoredSlice(PersistedSlice::userSettings, stored), std::runtime_error) << stored;
    }
}

// Builds the stored value by hand so that a test can choose the version, which encodeStoredSlice
// always writes as 23 in these tests. With no version the whole marker is absent.
std::string storedSettings(const Json& settings, std::optional<int> version) {
    Json outer{{"userSettings", settings.dump()}};
    if (version) {
        outer["_persist"] = Json{{"version", *version}, {"rehydrated", true}}.dump();
    }
    return outer.dump();
}

// Migration 23 lifts the two poke settings into one pokesEnabled object, dropping the Poke ending
// from their names, and leaves other settings such as gameSpeed alone.
TEST(StoredSlice, SettingsBelowVersion23HaveTheirPokesMovedUnderPokesEnabled) {
    const Json old = Json::parse(R"({"infiniteLivesPoke":true,"infiniteDoughnutsPoke":false,"gameSpeed":2})");
    struct Case {
        std::optional<int> version;
        Json expected;
    };
    const Json moved =
        Json::parse(R"({"gameSpeed":2,"pokesEnabled":{"infiniteLives":true,"infiniteDoughnuts":false}})");
    // A value without a marker counts as older than 23 and is migrated like version 22. At 23 and
    // above the same old names are returned untouched, so it is the version that decides and not
    // the presence of the names.
    const Case cases[] = {{22, moved}, {std::nullopt, moved}, {23, old}, {40, old}};
    for (const Case& c : cases) {
        const Json members = decodeStoredSlice(PersistedSlice::userSettings, storedSettings(old, c.version));
        EXPECT_EQ(members["userSettings"], c.expected) << c.version.value_or(-1);
    }
    // Settings that hold just one of the two pokes must migrate as well, without the other being
    // there to move.
    const Json onlyLives =
        decodeStoredSlice(PersistedSlice::userSettings, storedSettings(Json{{"infiniteLivesPoke", true}}, 22));
    EXPECT_EQ(onlyLives["userSettings"]["pokesEnabled"]["infiniteLives"], true);
}

TEST(StoredSlice, SavesOfTheOldWholeStoreFormKeepOnlyTheirProgressRecord) {
    // The records cover the places where progress may be found: a has it under gameMenus, b under
    // both gameInPlay and gameMenus, c has a store without any, and d already has its own
    // gameInPlay beside the game state.
    const Json saves = Json::parse(R"({
        "a": {"saveTime": 1, "gameState": {}, "store": {"gameMenus": {"gameInPlay": {"roomsExplored": {"r1": true}}}}},
        "b": {"saveTime": 2, "gameState": {}, "store": {"gameInPlay": {"gameInPlay": {"roomsExplored": {"r2": true}}},
                                                        "gameMenus": {"gameInPlay": {"roomsExplored": {"r3": true}}}}},
        "c": {"saveTime": 3, "gameState": {}, "store": {"other": 1}},
        "d": {"saveTime": 4, "gameState": {}, "gameInPlay": {"roomsExplored": {}}}
    })");
    const Json stored{{"saves", saves.dump()}, {"_persist", R"({"version":22})"}};
    const Json members = decodeStoredSlice(PersistedSlice::savedGames, stored.dump());
    const Json& out = members["saves"];
    EXPECT_EQ(out["a"], Json::parse(R"({"saveTime":1,"gameState":{},"gameInPlay":{"roomsExplored":{"r1":true}}})"));
    // When both places hold a record the one under the store's gameInPlay wins, so r2 is expected
    // and r3 is lost with the rest of the store.
    EXPECT_EQ(out["b"]["gameInPlay"]["roomsExplored"], Json::parse(R"({"r2":true})"));
    EXPECT_FALSE(out["b"].contains("store"));
    EXPECT_EQ(out["c"], saves["c"]) << "without a progress record the save is left as it is";
    EXPECT_EQ(out["d"], saves["d"]);
}

const std::string oldPersist = R"({"version":20,"rehydrated":true})";

// In the combined key each slice is one JSON text holding all its members, whereas the new keys
// encode every member separately. The saves are therefore wrapped one level differently before and
// after the conversion.
std::string legacyValue() {
    const Json savedGames{{"saves", {{"k", {{"saveTime", 5}}}}},
                          {"lastSavedCampaignLocator", {{"userId", "u"}, {"campaignName", "c"}, {"version", 2}}}};
    return Json{
        {"userSettings", R"({"infiniteLivesPoke":true})"}, {"savedGames", savedGames.dump()}, {"_persist", oldPersist}}
        .dump();
}

TEST(LegacyKey, AloneItBecomesTheTwoNewKeysAndGoes) {
    ScratchDirectory dir;
    std::ostringstream warnings;
    {
        // The inner block closes this storage, so the conversion below works on what a second
        // opening reads back from the directory.
        auto storage = openStorage(dir.path(), warnings);
        storage->set(legacyCombinedKey, legacyValue());
    }
    auto storage = openStorage(dir.path(), warnings);
    migrateLegacyKey(*storage);
    EXPECT_EQ(storage->keys(), (std::vector<std::string>{std::string(savedGamesKey), std::string(userSettingsKey)}));

    const Json savedGames = Json::parse(*storage->get(savedGamesKey));
    // The marker is carried over word for word. Stamping version 23 here would make later reads
    // skip the migration of settings that still have their old names.
    EXPECT_EQ(savedGames["_persist"], oldPersist);
    EXPECT_EQ(Json::parse(savedGames["saves"].get<std::string>()), Json::parse(R"({"k":{"saveTime":5}})"));
    const Json settings = decodeStoredSlice(PersistedSlice::userSettings, *storage->get(userSettingsKey));
    EXPECT_EQ(settings["userSettings"], Json::parse(R"({"pokesEnabled":{"infiniteLives":true}})"))
        << "the old version is kept, so migration 23 still runs on reading";
    const Json restored = decodeStoredSlice(PersistedSlice::savedGames, *storage->get(savedGamesKey));
    EXPECT_EQ(restored["lastSavedCampaignLocator"]["campaignName"], "c");
}

TEST(LegacyKey, NewKeysThatExistStayAsTheyAre) {
    auto storage = makeMemoryStorage();
    storage->set(legacyCombinedKey, legacyValue());
    // Neither value is JSON, so they can survive only if the conversion leaves existing keys
    // alone. The combined key is removed all the same.
    storage->set(userSettingsKey, "new settings");
    storage->set(savedGamesKey, "new saves");
    migrateLegacyKey(*storage);
    EXPECT_EQ(storage->get(userSettingsKey), "new settings");
    EXPECT_EQ(storage->get(savedGamesKey), "new saves");
    EXPECT_EQ(storage->get(legacyCombinedKey), std::nullopt);
}

TEST(LegacyKey, AnUnparsableValueStopsTheConversionAndIsRemoved) {
    // In the second value only the savedGames text is broken, yet the readable settings aren't
    // written either: the conversion is all or nothing, and the old key goes in both cases.
    for (const std::string& value :
         {std::string("garbage"), Json{{"savedGames", "{broken"}, {"userSettings", "{}"}}.dump()}) {
        auto storage = makeMemoryStorage();
        storage->set(legacyCombinedKey, value);
        migrateLegacyKey(*storage);
        EXPECT_EQ(storage->keys(), std::vector<std::string>{}) << value;
    }
    auto savesMissing = makeMemoryStorage();
    savesMissing->set(legacyCombinedKey, Json{{"savedGames", "{}"}}.dump());
    migrateLegacyKey(*savesMissing);
    // The combined value holds no userSettings, and its savedGames is an empty object. The new key
    // still gets a saves member, as the text of an empty object, and no marker, since there was
    // none to carry over.
    EXPECT_EQ(Json::parse(*savesMissing->get(savedGamesKey)), Json::parse(R"({"saves":"{}"})"));
}

} // namespace
} // namespace tw::app
