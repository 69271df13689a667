// Reachability on the room graph and the checks that read it.
#include "world_state/world_checks.h"

#include <algorithm>
#include <deque>

namespace tw {

namespace {

// Finds faults in a campaign's layout by walking its room graph and reports them as readable
// lines. reachableRooms repeats the walk of reachableWith, adding the planets whose crowns were
// reached, until no new planet turns up. graphProblems compares that result with all rooms and
// exits, while the teleporter check works on the room definitions themselves. worldProblems parses
// the rooms once and joins the results of these checks with the entry overlaps of each room.
constexpr std::string_view liberatedPrefix = "planetsLiberated.";

std::string inDoubleQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

using PlanetSet = std::set<std::string, std::less<>>;

// A link waiting for "planetsLiberated.safari" is open when the set holds "safari", the text left
// after the prefix. Links to the final exit are never followed, so graphProblems has to look for
// exits by the rooms that hold the doors.
bool linkOpen(const RoomLink& link, const PlanetSet& liberated) {
    if (link.arrivalOnly || link.to == finalExitRoom) {
        return false;
    }
    if (!link.opensWith || !link.opensWith->starts_with(liberatedPrefix)) {
        return true;
    }
    return liberated.contains(link.opensWith->substr(liberatedPrefix.size()));
}

// A breadth-first walk from every start at once, with the set of liberated planets fixed for its
// whole length.
std::set<std::string, std::less<>> reachableWith(const RoomGraph& graph, const PlanetSet& liberated) {
    std::set<std::string, std::less<>> reached;
    std::deque<std::string> toVisit;
    for (const auto& [character, room] : graph.starts) {
        toVisit.push_back(room);
    }
    while (!toVisit.empty()) {
        const std::string id = std::move(toVisit.front());
        toVisit.pop_front();
        const GraphRoom* room = graph.find(id);
        // The lookup comes before the insert, so the result holds only ids the graph knows;
        // reachableRooms dereferences graph.find on that promise. A room queued twice is dropped
        // here the second time, which also ends loops between rooms.
        if (room == nullptr || !reached.insert(id).second) {
            continue;
        }
        for (const RoomLink& link : room->links) {
            if (linkOpen(link, liberated)) {
                toVisit.push_back(link.to);
            }
        }
    }
    return reached;
}

std::string describePickup(const RoomPickup& pickup) {
    std::string text = std::string(enumName(pickup.gives)) + " " + inDoubleQuotes(pickup.id);
    // The planet follows in brackets when the pickup has one.
    if (pickup.planet) {
        text += " (" + std::string(enumName(*pickup.planet)) + ")";
    }
    return text;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        // The separator goes before each part once there is text, so "a" and "b" give "a, b" with
        // nothing trailing.
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

/// A teleporter that names neither an arrival item nor a position arrives on the only other teleporter of its
/// destination; with several, or with none (and no portable teleporter in the campaign that wendle could carry
/// in), play leaves the character where it was.
std::vector<std::string> teleportArrivalProblems(const std::vector<RoomDefinition>& rooms) {
    // Gathered over all rooms first, because one portable teleporter anywhere excuses every
    // destination that has no teleporter of its own.
    bool anyPortable = false;
    for (const RoomDefinition& room : rooms) {
        anyPortable = anyPortable || !itemsOfTypes(room, {ItemType::portableTeleporter}).empty();
    }
    std::vector<std::string> problems;
    for (const RoomDefinition& room : rooms) {
        for (const ItemDefinition* item : itemsOfTypes(room, {ItemType::teleporter, ItemType::portableTeleporter})) {
            const auto* fixed = std::get_if<TeleporterConfig>(&item->config);
            const auto* portable = std::get_if<PortableTeleporterConfig>(&item->config);
            // The items were picked by the two teleporter types, so when the first config is
            // absent the portable one is taken to be there and is read without a check.
            const bool named =
                fixed ? (fixed->toItemId || fixed->toPosition) : (portable->toItemId || portable->toPosition);
            const std::string& toRoom = fixed ? fixed->toRoom : portable->toRoom;
            const auto destination =
                std::find_if(rooms.begin(), rooms.end(), [&](const RoomDefinition& r) { return r.id == toRoom; });
            // A destination that is not among the rooms is passed over, as there is nothing in it
            // to count.
            if (named || destination == rooms.end()) {
                continue;
            }
            std::size_t arrivals = 0;
            for (const ItemDefinition* other :
                 itemsOfTypes(*destination, {ItemType::teleporter, ItemType::portableTeleporter})) {
                // A teleporter does not count as its own arrival. Both ids must match for that, so
                // one with the same item id in another room still counts. Two teleporters in a
                // room that lead back to that room see one arrival each and raise no problem.
                arrivals += !(destination->id == room.id && other->id == item->id);
            }
            const std::string who =
                std::string(itemTypeName(item->type)) + " " + inDoubleQuotes(item->id) + " in room " + room.id;
            if (arrivals > 1) {
                problems.push_back(who + " names no toItemId or toPosition, and room " + toRoom + " has " +
                                   std::to_string(arrivals) + " teleporters to arrive on");
            } else if (arrivals == 0 && !anyPortable) {
                problems.push_back(who + " names no toItemId or toPosition, and room " + toRoom +
                                   " has no teleporter to arrive on");
            }
        }
    }
    return problems;
}

} // namespace

// Suppose the start room holds the safari crown and a link that waits for safari. The first round
// reaches the start room and adds safari, so the size goes from 0 to 1 and the walk runs again.
// The second round passes the link, finds no new planet and returns. The set only grows and the
// crowns are finite, so the loop ends.
std::set<std::string, std::less<>> reachableRooms(const RoomGraph& graph) {
    PlanetSet liberated;
    for (;;) {
        auto reached = reachableWith(graph, liberated);
        const std::size_t before = liberated.size();
        for (const std::string& id : reached) {
            for (const RoomPickup& pickup : graph.find(id)->pickups) {
                // Lying in a reached room is enough; whether the crown can be picked up there is
                // not examined.
                if (pickup.gives == PickupGives::crown && pickup.planet) {
                    liberated.insert(std::string(enumName(*pickup.planet)));
                }
            }
        }
        if (liberated.size() == before) {
            return reached;
        }
    }
}

std::vector<std::string> graphProblems(const RoomGraph& graph, const ManualPageIds& manualPages) {
    std::vector<std::string> problems;
    for (const GraphRoom& room : graph.rooms) {
        for (const RoomPickup& pickup : room.pickups) {
            if (pickup.page && !manualPages.contains(*pickup.page)) {
                problems.push_back("scroll " + inDoubleQuotes(pickup.id) + " in room " + room.id +
                                   " names the manual page " + inDoubleQuotes(*pickup.page) +
                                   ", which the manual does not have");
            }
        }
    }
    // Without a start every room would be listed as unreachable. The scroll problems found so far
    // are still returned.
    if (graph.starts.empty()) {
        return problems;
    }
    std::vector<std::string> startRooms;
    for (const auto& [character, room] : graph.starts) {
        startRooms.push_back(character + " in " + room);
    }
    const auto reached = reachableRooms(graph);
    std::vector<std::string> exits;
    std::vector<std::string> reachableExits;
    for (const GraphRoom& room : graph.rooms) {
        for (const RoomLink& link : room.links) {
            if (link.to == finalExitRoom) {
                exits.push_back(room.id);
                // An exit counts as reachable when the room with its door is reached.
                if (reached.contains(room.id)) {
                    reachableExits.push_back(room.id);
                }
            }
        }
        if (reached.contains(room.id)) {
            continue;
        }
        std::string line = "room " + room.id + " cannot be reached from the starts (" + joined(startRooms) + ")";
        if (!room.pickups.empty()) {
            std::vector<std::string> pickups;
            for (const RoomPickup& pickup : room.pickups) {
                pickups.push_back(describePickup(pickup));
            }
            line += ", so neither can its pickups: " + joined(pickups);
        }
        problems.push_back(std::move(line));
    }
    // The two exit lines exclude each other: either there is no exit at all, or there are some and
    // none can be reached.
    if (exits.empty()) {
        problems.push_back("the campaign has no final exit (a door to " + inDoubleQuotes(finalExitRoom) + ")");
    } else if (reachableExits.empty()) {
        problems.push_back("no final exit can be reached: the doors to " + inDoubleQuotes(finalExitRoom) +
                           " are in rooms that cannot be reached (" + joined(exits) + ")");
    }
    return problems;
}

// The order of the lines is fixed: graph problems, then teleporters, then overlaps in the order of
// the rooms.
std::vector<std::string> worldProblems(const Json& expandedRooms, const ManualPageIds& manualPages) {
    const std::vector<RoomDefinition> rooms = parseRoomsLeniently(expandedRooms);
    std::vector<std::string> problems = graphProblems(roomGraphOf(rooms), manualPages);
    const auto arrivals = teleportArrivalProblems(rooms);
    problems.insert(problems.end(), arrivals.begin(), arrivals.end());
    for (const RoomDefinition& room : rooms) {
        const auto overlaps = entryOverlapProblems(room);
        problems.insert(problems.end(), overlaps.begin(), overlaps.end());
    }
    return problems;
}

} // namespace tw
