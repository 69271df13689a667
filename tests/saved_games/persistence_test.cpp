// Persistence on a real SQLite store: restoring at start, writing members off the frame, flush, and values
// that cannot be read or written.
#include "app/saved_games/persistence.h"
#include "storage_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tw::app {
namespace {

using testing::ScratchDirectory;

TEST(Persistence, WrittenMembersAreRestoredByTheNextProcess) {
    ScratchDirectory dir;
    std::ostringstream log;
    {
        auto storage = openStorage(dir.path(), log);
        Persistence persistence(*storage, log);
        EXPECT_EQ(persistence.restore(PersistedSlice::savedGames), Json::object());
        // Twenty changes to one member in a row may overtake each other before they are written.
        // What counts is that the last one, k = 19, is the value left in storage.
        for (int i = 0; i < 20; ++i) {
            persistence.memberChanged(PersistedSlice::savedGames, "saves", jsonText(Json{{"k", i}}));
        }
        persistence.memberChanged(PersistedSlice::savedGames, "lastSavedCampaignLocator",
                                  jsonText(Json{{"userId", "u"}}));
        persistence.memberChanged(PersistedSlice::userSettings, "userSettings", jsonText(Json{{"gameSpeed", 2}}));
        // This puts the locator into storage first, so that the null passed for it afterwards has
        // a stored member to take out.
        persistence.flush();
        // An absent member leaves the stored value.
        persistence.memberChanged(PersistedSlice::savedGames, "lastSavedCampaignLocator", nullptr);
    }
    auto storage = openStorage(dir.path(), log);
    const Persistence persistence(*storage, log);
    // The locator is gone although nothing flushed after its null: destroying the Persistence at
    // the end of the block wrote the outstanding change. It is declared after the storage, so it
    // is destroyed while the storage is still open.
    EXPECT_EQ(persistence.restore(PersistedSlice::savedGames), Json::parse(R"({"saves":{"k":19}})"));
    EXPECT_EQ(persistence.restore(PersistedSlice::userSettings), Json::parse(R"({"userSettings":{"gameSpeed":2}})"));
    EXPECT_EQ(Json::parse(*storage->get(savedGamesKey))["_persist"], R"({"version":23,"rehydrated":true})");
    EXPECT_EQ(log.str(), "");
}

TEST(Persistence, AnUnreadableValueLeavesItsSliceInitialAndTheOtherKeysAlone) {
    auto storage = makeMemoryStorage();
    // The outer JSON is sound and only the text inside the member is broken, so the failure comes
    // from the second parse.
    storage->set(savedGamesKey, R"({"saves":"{not json"})");
    storage->set(userSettingsKey, encodeStoredSlice(PersistedSlice::userSettings, {{"userSettings", "{\"a\":1}"}}));
    std::ostringstream log;
    Persistence persistence(*storage, log);
    // A failed read gives the same empty object as a key that was never written, which lets the
    // caller start from its initial state. The reason goes to the log, not to the caller as an
    // exception.
    EXPECT_EQ(persistence.restore(PersistedSlice::savedGames), Json::object());
    EXPECT_EQ(persistence.restore(PersistedSlice::userSettings), Json::parse(R"({"userSettings":{"a":1}})"));
    EXPECT_NE(log.str().find("persist:tiwol/savedGames cannot be read"), std::string::npos) << log.str();
    EXPECT_EQ(storage->get(savedGamesKey), R"({"saves":"{not json"})") << "kept until the next write replaces it";
}

TEST(Persistence, AMemberThatCannotBeSerialisedIsLoggedAndLeftOut) {
    auto storage = makeMemoryStorage();
    std::ostringstream log;
    Persistence persistence(*storage, log);
    persistence.memberChanged(PersistedSlice::savedGames, "saves", jsonText(Json{{"kept", true}}));
    // The member is handed over as a callable that makes its text later. When that throws, the
    // exception reaches neither this call nor the flush, and the slice is written with its
    // remaining members.
    persistence.memberChanged(PersistedSlice::savedGames, "lastSavedCampaignLocator",
                              []() -> std::string { throw std::runtime_error("no text"); });
    persistence.flush();
    EXPECT_EQ(persistence.restore(PersistedSlice::savedGames), Json::parse(R"({"saves":{"kept":true}})"));
    EXPECT_NE(log.str().find("savedGames.lastSavedCampaignLocator cannot be saved"), std::string::npos) << log.str();
}

} // namespace
} // namespace tw::app
