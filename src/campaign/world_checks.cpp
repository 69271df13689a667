// Reachability on the room graph and the checks that read it.
#include "campaign/world_checks.h"

#include <deque>

namespace tw {

namespace {

// Works out which rooms can be reached and describes a campaign's problems as lines of text.
// Reachability is found in rounds: a walk over the open links collects rooms, the crowns in them
// liberate planets, and those planets open more links, until a round liberates nothing new. The
// graph checks compare the rooms and final exits with that result, and worldProblems adds the
// entry overlaps found room by room.
constexpr std::string_view liberatedPrefix = "planetsLiberated.";

std::string inDoubleQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

using PlanetSet = std::set<std::string, std::less<>>;

bool linkOpen(const RoomLink& link, const PlanetSet& liberated) {
    if (link.arrivalOnly || link.to == finalExitRoom) {
        return false;
    }
    // Only planet conditions are judged here. A link that waits on another kind of progress value
    // counts as open.
    if (!link.opensWith || !link.opensWith->starts_with(liberatedPrefix)) {
        return true;
    }
    // What follows the prefix must match the planet's enum name exactly, since reachableRooms
    // fills the set with those names.
    return liberated.contains(link.opensWith->substr(liberatedPrefix.size()));
}

std::set<std::string, std::less<>> reachableWith(const RoomGraph& graph, const PlanetSet& liberated) {
    std::set<std::string, std::less<>> reached;
    std::deque<std::string> toVisit;
    // The starts of all characters seed one walk, so a room counts as reached when one of them can
    // get there.
    for (const auto& [character, room] : graph.starts) {
        toVisit.push_back(room);
    }
    while (!toVisit.empty()) {
        const std::string id = std::move(toVisit.front());
        toVisit.pop_front();
        const GraphRoom* room = graph.find(id);
        // Rooms are marked when visited, not when queued, so an id may wait in the queue twice;
        // the failed insert drops the repeat and ends cycles. Targets that are not in the graph
        // are dropped here too.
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
    if (pickup.planet) {
        text += " (" + std::string(enumName(*pickup.planet)) + ")";
    }
    return text;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

} // namespace

std::set<std::string, std::less<>> reachableRooms(const RoomGraph& graph) {
    PlanetSet liberated;
    // Each round walks again from the starts with the planets known so far. A crown found behind
    // one link can thus open a link in a room already passed. The set only grows and the crowns
    // are finite, so the loop ends.
    for (;;) {
        auto reached = reachableWith(graph, liberated);
        const std::size_t before = liberated.size();
        for (const std::string& id : reached) {
            // `find` cannot give null here, because the walk adds an id only after finding its
            // room.
            for (const RoomPickup& pickup : graph.find(id)->pickups) {
                if (pickup.gives == PickupGives::crown && pickup.planet) {
                    liberated.insert(std::string(enumName(*pickup.planet)));
                }
            }
        }
        // With no planet added, another walk would see the same open links, so this result is
        // final.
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
    // Without a start the walk reaches nothing and each room would be reported, so only the manual
    // page problems are returned.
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
    // A campaign without a final door and one whose final doors are all out of reach get different
    // messages.
    if (exits.empty()) {
        problems.push_back("the campaign has no final exit (a door to " + inDoubleQuotes(finalExitRoom) + ")");
    } else if (reachableExits.empty()) {
        problems.push_back("no final exit can be reached: the doors to " + inDoubleQuotes(finalExitRoom) +
                           " are in rooms that cannot be reached (" + joined(exits) + ")");
    }
    return problems;
}

std::vector<std::string> worldProblems(const Json& expandedRooms, const ManualPageIds& manualPages) {
    // Rooms that the lenient parse drops are missing from the graph, so links to them lead nowhere
    // in the walk.
    const std::vector<RoomDefinition> rooms = parseRoomsLeniently(expandedRooms);
    std::vector<std::string> problems = graphProblems(roomGraphOf(rooms), manualPages);
    for (const RoomDefinition& room : rooms) {
        const auto overlaps = entryOverlapProblems(room);
        problems.insert(problems.end(), overlaps.begin(), overlaps.end());
    }
    return problems;
}

} // namespace tw
