// The campaign as a graph of rooms: which room leads to which, by what, and what lies in each.
#pragma once

#include "campaign/definitions.h"
#include "support/json_fwd.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class LinkKind { door, teleporter, above, below };
template <> struct EnumNames<LinkKind> {
    static constexpr std::array<std::string_view, 4> names{"door", "teleporter", "above", "below"};
};

/// The door target that leads out of the campaign.
inline constexpr std::string_view finalExitRoom = "$$final";

struct RoomLink {
    LinkKind kind = LinkKind::door;
    /// A room id, or "$$final" for a door out of the campaign.
    std::string to;
    /// The door or teleporter's item id; the sub-room's name for above and below.
    std::string via;
    /// Marked one-way: there is no way back.
    bool oneWay = false;
    /// The way back of a one-way link: it is there to place who arrives, and is not a way out.
    bool arrivalOnly = false;
    /// A teleporter's `activatedOnStoreValue`: it works only once that progress value holds.
    std::optional<std::string> opensWith;
};

struct RoomPickup {
    std::string id;
    PickupGives gives = PickupGives::extraLife;
    /// For crowns.
    std::optional<Planet> planet;
    /// For scrolls taken from the manual.
    std::optional<std::string> page;
};

struct GraphRoom {
    std::string id;
    std::string planet;
    std::vector<RoomLink> links;
    std::vector<RoomPickup> pickups;
};

struct RoomGraph {
    /// In campaign order.
    std::vector<GraphRoom> rooms;
    /// The room each character starts in ("tibbit", "wendle"); the first when a campaign has several.
    std::map<std::string, std::string, std::less<>> starts;

    const GraphRoom* find(std::string_view roomId) const;
};

/// Items that do not parse are left out: the campaign's checks report them.
RoomGraph roomGraphOf(const std::vector<RoomDefinition>& rooms);

/// {"rooms": {id: {"planet", "links": [{"kind", "to", "via", "oneWay", ["arrivalOnly"], ["requires"]}],
/// "pickups": [{"id", "gives", ["planet"], ["page"]}]}}, "starts": {character: room}}.
Json roomGraphJson(const RoomGraph& graph);

/// The rooms of an expanded campaign, each with the items that parse; rooms whose own fields do not parse are
/// left out.
std::vector<RoomDefinition> parseRoomsLeniently(const Json& expandedRooms);

} // namespace tw
