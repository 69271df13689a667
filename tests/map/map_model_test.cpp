// The map's model on a small campaign: which rooms are reached and where, their sides, and their notable items.
#include "app/map/map_graph.h"
#include "app/map/notable_items.h"
#include "map_fixture.h"
#include "support/error_chain.h"

#include <gtest/gtest.h>

#include <map>

namespace tw::map {
namespace {

TEST(MapModel, WalksDoorsPartsAndLinksButNotTeleportersOrTheWayOut) {
    auto campaign = fixtureCampaign();
    // The start room is the origin, so the other positions are offsets from the hub; "*" stands
    // for a room that is not split into parts.
    auto nodes = buildMapNodes(*campaign, "hub", "*");
    std::map<std::string, GridPosition> at;
    std::map<std::string, Boundaries> sides;
    for (const auto& node : nodes) {
        at[node.key()] = node.gridPosition;
        sides[node.key()] = node.boundaries;
    }
    // The attic shares west's x and y one level up, and the annex lies three cells beyond
    // hall/left. Comparing the whole map also catches a node too many, such as a teleporter's
    // destination.
    const std::map<std::string, GridPosition> expected{
        {"hub/*", {0, 0, 0}},       {"west/*", {1, 0, 0}},     {"attic/*", {1, 0, 1}},
        {"hall/right", {0, -1, 0}}, {"hall/left", {1, -1, 0}}, {"annex/*", {1, -4, 0}},
    };
    EXPECT_EQ(at, expected);

    using enum Boundary;
    // The sides run larger x, smaller x, larger y, smaller y: hall/right is open on its first side
    // towards hall/left at x 1, which is open on its second side back towards x 0.
    EXPECT_EQ(sides["hub/*"], (Boundaries{doorway, wall, doorway, doorway}));
    EXPECT_EQ(sides["hall/right"], (Boundaries{open, wall, doorway, wall}));
    EXPECT_EQ(sides["hall/left"], (Boundaries{wall, open, wall, wall}));

    // Only the two ends are pinned: west has the largest x + y on the ground level and comes
    // first, while the attic above it comes last.
    auto order = nodesInDrawingOrder(nodes);
    EXPECT_EQ(order.back().key(), "attic/*");
    EXPECT_EQ(order.front().key(), "west/*");
}

TEST(MapModel, ALinkToAMissingRoomNamesTheLink) {
    auto campaign = fixtureCampaign();
    // The messages run from the outermost error, which names the link, to its cause, the missing
    // room.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"broken",
         {"error while traversing door toNowhere in room broken to room missing",
          "no room in the campaign with id=\"missing\""}},
        {"brokenLink",
         {"Error in non-contiguous relationship brokenLink to gone/left", "no room in the campaign with id=\"gone\""}},
    };
    for (const auto& [start, messages] : cases) {
        try {
            buildMapNodes(*campaign, start, "*");
            // Reached only if nothing was thrown; the failure is recorded and the loop goes on to
            // the next start room.
            ADD_FAILURE() << "expected a failure from " << start;
        } catch (const std::exception& error) {
            EXPECT_EQ(errorChainMessages(error), messages);
        }
    }
}

TEST(MapModel, NotableItemsAreCutToThreeRoundRobinAndPlacedApart) {
    auto campaign = fixtureCampaign();
    const RoomDefinition& hub = campaign->requireRoom("hub");
    MapNode node{"hub", "*"};
    auto ids = [](const std::vector<NotableItem>& items) {
        std::vector<std::string> out;
        for (const auto& item : items) {
            out.push_back(item.itemId + "=" + item.texture);
        }
        return out;
    };
    auto nothingCollected = [](const std::string&, const std::string&) { return false; };
    // In the room's order (crown, life, puppy, ..., teleporter), the second crown and puppy and the scroll left
    // out: four, so one of each type in turn.
    EXPECT_EQ(ids(notableItems(hub, node, nothingCollected)),
              (std::vector<std::string>{"crown=crown.safari", "puppy=hushPuppy", "teleporter=teleporter"}));
    // The room is checked as well as the item, so asking with a wrong room id would leave both
    // uncollected and change the list.
    auto twoCollected = [](const std::string& room, const std::string& item) {
        return room == "hub" && (item == "life" || item == "crown");
    };
    EXPECT_EQ(ids(notableItems(hub, node, twoCollected)),
              (std::vector<std::string>{"puppy=hushPuppy", "secondCrown=crown.grimhold", "teleporter=teleporter"}));

    // Slots number a three by three grid row by row, column plus three times row: {1, 1} is 2 + 3
    // * 2 = 8.
    EXPECT_EQ(slotsFor({{0, 0}, {1, 1}}, {"a", "b"}), (std::vector<int>{0, 8}));
    EXPECT_EQ(slotsFor({{1, 0}, {0, 1}, {0, 0}}, {"a", "b", "c"}), (std::vector<int>{2, 6, 0}));
    // Two items side by side cannot take neighbouring slots.
    auto apart = slotsFor({{0.4, 0.5}, {0.6, 0.5}}, {"a", "b"});
    // The remainder by 3 is the column, so a difference of 2 puts the items in the two outer
    // columns.
    EXPECT_GE(std::abs(apart[0] % 3 - apart[1] % 3), 2);
    EXPECT_THROW(
        {
            try {
                slotsFor({{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {"a", "b", "c", "d"});
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "roomItemPositions supports up to 3 items, but got 4: a, b, c, d");
                // Thrown again so that EXPECT_THROW still sees the exception after its message has
                // been compared.
                throw;
            }
        },
        std::invalid_argument);
}

} // namespace
} // namespace tw::map
