// Saves written by older versions restore: items whose state kept `position` and `aabb` apart get boxes.
#include "app/saved_games/saved_game.h"
#include "built_in_game.h"
#include "world_state/game_state_json.h"

#include <gtest/gtest.h>

namespace tw::app {
namespace {

using testing::BuiltInGame;

/// The saved members with every item state in the older form and the progression counters left out.
Json inOlderForm(Json members) {
    // Each loop binds references into the by-value copy, so the edits change what is returned and
    // the caller's own saved members stay as they were.
    for (auto& [character, room] : members["characterRooms"].items()) {
        room.erase("progression");
        for (auto& [id, item] : room["items"].items()) {
            Json& state = item["state"];
            // The box is copied, not referenced, because the next line erases it and the older
            // form is then built from its numbers.
            const Json box = state["box"];
            state.erase("box");
            state.erase("movedOrResizedOnProgression");
            // One box of six numbers is split in two: x, y and z become the position, and the
            // extents xd, yd and zd become the x, y and z of the aabb.
            state["position"] = Json{{"x", box["x"]}, {"y", box["y"]}, {"z", box["z"]}};
            state["aabb"] = Json{{"x", box["xd"]}, {"y", box["yd"]}, {"z", box["zd"]}};
        }
    }
    return members;
}

TEST(OlderSaves, ItemsWithPositionAndAabbRestoreWithBoxes) {
    BuiltInGame played("safari2");
    played.run(5);
    const Json current = gameStateToJson(played.game->gameState());
    const Json older = inOlderForm(current);

    BuiltInGame restored(std::nullopt, &older);
    const Json again = gameStateToJson(restored.game->gameState());
    ASSERT_EQ(again["characterRooms"].size(), current["characterRooms"].size());
    for (const auto& [character, room] : current["characterRooms"].items()) {
        const Json& restoredRoom = again["characterRooms"][character];
        // The counters were left out of the older form, so they restart at 0 here and aren't
        // compared with the values reached after the five frames of play.
        EXPECT_EQ(restoredRoom["progression"], 0);
        ASSERT_EQ(restoredRoom["items"].size(), room["items"].size());
        for (const auto& [id, item] : room["items"].items()) {
            EXPECT_EQ(restoredRoom["items"][id]["state"]["box"], item["state"]["box"]) << id;
            EXPECT_FALSE(restoredRoom["items"][id]["state"].contains("position")) << id;
            EXPECT_EQ(restoredRoom["items"][id]["state"]["movedOrResizedOnProgression"], 0) << id;
        }
    }
}

} // namespace
} // namespace tw::app
