// Checks of a campaign as a world to be played: every room and pickup can be reached, there is a way out,
// scrolls name pages the manual has, and no room starts with items inside one another.
#pragma once

#include "campaign/definitions.h"
#include "campaign/room_graph.h"

#include <set>
#include <string>
#include <vector>

namespace tw {

using ManualPageIds = std::set<std::string, std::less<>>;

/// The rooms a character can get to from the starts, through doors, teleporters and the links to the rooms
/// above and below. A teleporter that waits for a planet's liberation ("planetsLiberated.safari") opens once
/// a crown of that planet lies in a room already reached; one that waits for any other value counts as open.
/// Arrival-only ways back of one-way links are not taken.
std::set<std::string, std::less<>> reachableRooms(const RoomGraph& graph);

/// One readable line per problem: rooms that cannot be reached (with the pickups they hold), no final exit
/// or none that can be reached, manual scrolls naming a page not in `manualPages`. Empty when the campaign
/// names no starting room: the campaign's checks report that.
std::vector<std::string> graphProblems(const RoomGraph& graph, const ManualPageIds& manualPages);

/// One line per pair of items that overlap when `room` is entered at the start of a game with every planet
/// liberated (so that every item is there), or the reason the room cannot be entered. Things that overlap by
/// design are left out: portals, emitters, timers and the other markers room entry adds.
std::vector<std::string> entryOverlapProblems(const RoomDefinition& room);

/// The checks above for every room of an expanded campaign, and teleporters that would find no single
/// teleporter to arrive on.
std::vector<std::string> worldProblems(const Json& expandedRooms, const ManualPageIds& manualPages);

} // namespace tw
