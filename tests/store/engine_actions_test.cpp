// The engine's actions in the shapes the simulation sends them, read into the store's actions and reduced.
#include "app/store/actions.h"
#include "app/store/engine_actions.h"
#include "app/store/store_listeners.h"
#include "support/error_chain.h"

#include <gtest/gtest.h>

#include <functional>

namespace tw::store {
namespace {

// Feeds actions in the engine's loose form, a type string with a JSON payload, through
// actionFromEngine and dispatches the typed result to a store. The table checks the effect of each
// action on the state, and the later tests check how payloads are read and how failures are
// worded. Many actions show their effect in the open menus, so this helper reduces those to their
// ids in list order, with the top menu first.
std::vector<std::string> openMenuIds(const Store& store) {
    std::vector<std::string> ids;
    for (const auto& menu : store.getState().gameMenus.openMenus) {
        ids.push_back(menu.menuId);
    }
    return ids;
}

TEST(EngineActions, ReachTheStoreAsTheirTypedActions) {
    // One engine action and a check of the state after it. The checks are functions because each
    // action changes a different part of the state.
    struct Case {
        const char* what;
        StoreAction fromEngine;
        std::function<void(const Store&)> check;
    };
    // The lives are a number for one character and a string for the other, so the comparison below
    // shows that the parameters pass through without being forced into one type.
    const Json deathParam{{"dyingCharacterName", "wendle"}, {"tibbitLives", 3}, {"wendleLives", "infinite"}};
    const Case cases[] = {
        {"a room explored",
         {"gameInPlay/roomExplored", "blacktooth1"},
         [](const Store& s) { EXPECT_TRUE(s.getState().gameInPlay.gameInPlay.roomsExplored.contains("blacktooth1")); }},
        {"a manual scroll",
         {"gameInPlay/scrollRead", Json{{"source", "manual"}, {"page", "objects/hooter"}}},
         [](const Store& s) {
             // A manual page is remembered as read and opens a menu whose id is "markdown/"
             // followed by the page.
             EXPECT_TRUE(s.getState().gameInPlay.gameInPlay.scrollsRead.contains("objects/hooter"));
             EXPECT_EQ(openMenuIds(s), std::vector<std::string>{"markdown/objects/hooter"});
         }},
        {"an inline scroll of two texts",
         {"gameInPlay/scrollRead", Json{{"source", "inline"}, {"markdown", {"one", "two"}}}},
         [](const Store& s) {
             // Inline text has no page to remember, so the set of read scrolls stays empty. Its
             // texts are joined by a blank line: "one" and "two" become "one\n\ntwo".
             EXPECT_TRUE(s.getState().gameInPlay.gameInPlay.scrollsRead.empty());
             EXPECT_EQ(s.getState().gameMenus.openMenus.at(0).menuParam["markdown"], "one\n\ntwo");
         }},
        {"a crown",
         {"gameInPlay/crownCollected", "safari"},
         [](const Store& s) { EXPECT_TRUE(s.getState().gameInPlay.gameInPlay.planetsLiberated.at("safari")); }},
        {"a lost life keeps the dialog's parameters",
         {"gameInPlay/lostLife",
          Json{{"characterLosingLifeItem", {{"state", {{"position", {{"x", 1}, {"y", 2}, {"z", 3}}}}}}},
               {"deathMenuParam", deathParam}}},
         [&deathParam](const Store& s) {
             // ASSERT_EQ leaves the lambda on failure, so the next line does not index an empty
             // menu list.
             ASSERT_EQ(openMenuIds(s), std::vector<std::string>{"death"});
             EXPECT_EQ(s.getState().gameMenus.openMenus[0].menuParam, deathParam);
         }},
        {"a character set free",
         {"gameInPlay/characterReachesFreedom", "wendle"},
         [](const Store& s) { EXPECT_TRUE(s.getState().gameInPlay.gameInPlay.freeCharacters.contains("wendle")); }},
        {"the final exit ends the game",
         {"gameInPlay/gameOver", Json{{"reincarnationDeclined", false}}},
         [](const Store& s) {
             EXPECT_FALSE(s.getState().gameInPlay.gameRunning);
             // The score lies on top of the main menu, so closing it leads back there.
             EXPECT_EQ(openMenuIds(s), (std::vector<std::string>{"score", "mainMenu"}));
         }},
        {"all lives lost without a point",
         {"gameInPlay/lostAllLives", nullptr},
         [](const Store& s) { EXPECT_FALSE(s.getState().gameInPlay.gameRunning); }},
        {"an in-store switch",
         {"userSettings/toggleUserSetting", Json{{"path", "displaySettings.crtFilter"}}},
         [](const Store& s) {
             // The path is split at the dot into nested objects, and a switch with no value yet
             // turns to true.
             EXPECT_EQ(s.getState().userSettings.userSettings["displaySettings"]["crtFilter"], true);
         }},
        {"an in-store button",
         {"userSettings/nextSpritesOption", nullptr},
         [](const Store& s) {
             EXPECT_EQ(s.getState().userSettings.userSettings["displaySettings"]["sprites"],
                       (Json{{"name", "Cubewright"}, {"uncolourised", true}}));
         }},
        {"a room change changes nothing but is heard",
         {"gameInPlay/characterRoomChange", Json{{"characterName", "tibbit"}, {"roomId", "b"}}},
         [](const Store& s) { EXPECT_TRUE(s.getState().gameInPlay.gameRunning); }},
    };
    for (const auto& c : cases) {
        auto store = createStore(StoreEnvironment{});
        // The game has to be running first, or the checks that an action ended it would pass
        // without the action doing anything.
        store->dispatch(actions::gameStarted(CampaignLocator::builtIn(), true));
        const Action action = actionFromEngine(c.fromEngine);
        // The typed action must report the same type string that it was read from, so reading
        // loses no identity.
        EXPECT_EQ(typeName(action), c.fromEngine.type) << c.what;
        store->dispatch(action);
        c.check(*store);
    }
}

TEST(EngineActions, APositionIsReadFromTheDyingItem) {
    const auto lost =
        actionFromEngine({"gameInPlay/lostLife",
                          Json{{"characterLosingLifeItem", {{"state", {{"position", {{"x", 1.5}, {"y", 2}}}}}}},
                               {"deathMenuParam", Json::object()}}})
            .get<actions::LostLife>();
    // The missing z is read as 0, so x 1.5 and y 2 give the position (1.5, 2, 0).
    EXPECT_EQ(lost.characterPosition, (Xyz{1.5, 2, 0}));
    const auto withoutItem =
        actionFromEngine({"gameInPlay/lostLife", Json{{"deathMenuParam", {}}}}).get<actions::LostLife>();
    // Without a dying item there is no position at all, as opposed to one at the origin.
    EXPECT_FALSE(withoutItem.characterPosition);
}

TEST(EngineActions, AnUnknownTypeOrAWrongShapeFailsNamingTheAction) {
    const StoreAction unknown{"gameInPlay/somethingNew", nullptr};
    // The type is known, but its payload should be a plain string such as "blacktooth1", not an
    // object.
    const StoreAction misshapen{"gameInPlay/roomExplored", Json{{"roomId", "a"}}};
    for (const auto& action : {unknown, misshapen}) {
        try {
            actionFromEngine(action);
            FAIL() << action.type;
        } catch (const std::exception& error) {
            // Both kinds of failure carry the same outer message, which names only the action. The
            // cause is nested inside it.
            EXPECT_EQ(std::string(error.what()), "could not read the engine's action " + action.type);
        }
    }
    // No FAIL is needed after the call, since the loop above has already shown that this action
    // throws.
    try {
        actionFromEngine(unknown);
    } catch (const std::exception& error) {
        // what() gives the outer message alone, so the chain has to be formatted to reach the
        // cause.
        EXPECT_NE(formatErrorChain(error).find("the store has no action \"gameInPlay/somethingNew\""),
                  std::string::npos);
    }
}

} // namespace
} // namespace tw::store
