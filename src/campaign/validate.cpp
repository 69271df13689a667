// Checking a whole campaign: every definition parses and every reference between rooms and items holds.
#include "campaign/validate.h"

#include "campaign/definition_parse.h"
#include "campaign/definitions.h"
#include "support/error_chain.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <optional>
#include <set>

namespace tw {

namespace {

// Works in two passes, because a room may refer to one that comes later in the map. parseRoom
// first fills a ParsedCampaign and turns parse exceptions into problem lines instead of stopping
// at the first. ReferenceChecker then follows the doors, teleporters, modification targets and
// sub-room links of the rooms that parsed. Lines are gathered under the room's key, parse problems
// ahead of reference problems, and joined in the map's order. The start room lines come last,
// since checkRoom collects the starts as it goes and must have seen every parsed room.
constexpr std::string_view finalRoom = "$$final";

// Joins the messages of a nested error in the order errorChainMessages gives them, so "a" and "b"
// become "a: b".
std::string chainLine(const std::exception& error) {
    std::string line;
    for (const std::string& message : errorChainMessages(error)) {
        line += (line.empty() ? "" : ": ") + message;
    }
    return line;
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

/// Door directions are the four sides; half way round the eight facings is the opposite side.
Direction oppositeOf(Direction direction) {
    const auto at = std::find(eightDirections.begin(), eightDirections.end(), direction);
    assert(at != eightDirections.end() && "a door faces one of the horizontal directions");
    // The remainder wraps positions past the end: with eight entries, position 6 becomes 10 and
    // then 2.
    return eightDirections[(static_cast<std::size_t>(at - eightDirections.begin()) + 4) % eightDirections.size()];
}

/// The campaign's rooms as far as they parse, with what was wrong with each.
struct ParsedCampaign {
    // A room with some bad items is still here, without those items. One whose header failed is
    // absent and has only its lines in problems.
    std::map<std::string, RoomDefinition, std::less<>> rooms;
    std::map<std::string, std::vector<std::string>, std::less<>> problems;
    /// Rooms with an item that did not parse: what refers into them is not checked further.
    std::set<std::string, std::less<>> roomsWithBadItems;
};

// A bad header ends the work on this room, while a bad item costs only that item, so one run
// reports as many faults as it can.
void parseRoom(const std::string& key, const Json& jsonRoom, ParsedCampaign& campaign) {
    auto& problems = campaign.problems[key];
    std::optional<RoomDefinition> room;
    try {
        room = parseRoomHeader(jsonRoom);
    } catch (const std::exception& error) {
        problems.push_back(chainLine(error));
        return;
    }
    // A differing id is reported but does not stop the room: it is stored under its key, which is
    // the name that links use.
    if (room->id != key) {
        problems.push_back("room " + inQuotes(key) + " has the id " + inQuotes(room->id));
    }
    for (const auto& [itemId, jsonItem] : jsonRoom.at("items").items()) {
        try {
            addItemDefinition(*room, parseItemDefinition(itemId, jsonItem, room->id));
        } catch (const std::exception& error) {
            problems.push_back(chainLine(error));
            // The failed item may be the very door another room needs, so checkDoorBack must know
            // that this room's item list has gaps.
            campaign.roomsWithBadItems.insert(key);
        }
    }
    // Stored only after the item loop, since the room is moved from here.
    campaign.rooms.emplace(key, std::move(*room));
}

// Uses two views of the same campaign: the JSON to tell whether a room or item exists, the parsed
// rooms to see what it says. It holds references to both, so they must outlive it, and the parsing
// of all rooms must be finished before the first check.
class ReferenceChecker {
public:
    ReferenceChecker(const Json& jsonRooms, const ParsedCampaign& campaign)
        : jsonRooms(jsonRooms), campaign(campaign) {}

    /// `key` is the room's key in the campaign, the name other rooms link to it by.
    void checkRoom(const std::string& key, const RoomDefinition& room, std::vector<std::string>& problems) {
        for (const ItemDefinition& item : room.items) {
            checkItem(key, room, item, problems);
        }
        if (room.meta && room.meta->subRooms) {
            for (const auto& [name, part] : *room.meta->subRooms) {
                checkSubRoom(key, room, name, part, problems);
            }
        }
    }

    // Gives a full answer only after checkRoom has run for all parsed rooms. Starts are counted
    // per player item, so two for the same character in one room are also duplicates, and the list
    // then names that room twice.
    std::vector<std::string> startProblems() const {
        std::vector<std::string> problems;
        for (const auto& [which, rooms] : startRooms) {
            if (rooms.size() > 1) {
                std::string list;
                for (const std::string& room : rooms) {
                    list += (list.empty() ? "" : ", ") + room;
                }
                problems.push_back("Campaign has duplicate starting rooms for " + which + " (" + list + ")");
            }
        }
        // One character is enough: this line appears only when no parsed room has a player item at
        // all.
        if (startRooms.empty()) {
            problems.push_back("couldn't find either tibbit or wendle in campaign");
        }
        return problems;
    }

private:
    static std::string describe(const RoomDefinition& room, const ItemDefinition& item) {
        return std::string(itemTypeName(item.type)) + " " + item.id + " in room " + room.id;
    }

    /// Looks in the file rather than the parsed room, so that an item that failed to parse is reported once.
    bool hasItem(const std::string& roomKey, const std::string& itemId) const {
        // Looking up an absent room throws here, so callers first make sure that the room exists,
        // through destination or the parsed rooms, or pass the key of the room being checked.
        return jsonRooms.at(roomKey).at("items").contains(itemId);
    }

    /// The destination room, or none (with a problem line) when the campaign has no such room.
    const RoomDefinition* destination(const std::string& toRoom, const std::string& who,
                                      std::vector<std::string>& problems) const {
        if (!jsonRooms.contains(toRoom)) {
            problems.push_back(who + " leads to missing room " + inQuotes(toRoom));
            return nullptr;
        }
        const auto found = campaign.rooms.find(toRoom);
        // Null without a new line means that the room exists but its header did not parse, which
        // parseRoom has already reported.
        return found == campaign.rooms.end() ? nullptr : &found->second;
    }

    void checkArrival(const std::string& toRoom, const std::optional<std::string>& itemId, const std::string& field,
                      const std::string& who, std::vector<std::string>& problems) const {
        const RoomDefinition* target = destination(toRoom, who, problems);
        // Without an item id, the existence of the room is all that is required.
        if (target != nullptr && itemId && !hasItem(toRoom, *itemId)) {
            problems.push_back(who + " has " + field + " " + inQuotes(*itemId) + ", which is not an item of room " +
                               toRoom);
        }
    }

    /// Walking through a door arrives at the door of the destination that leads back the opposite way (the one
    /// named by `toDoor`, when given); without one the room change fails in play, so it is caught here.
    void checkDoorBack(const std::string& key, const DoorConfig& door, const std::string& who,
                       std::vector<std::string>& problems) const {
        const auto target = campaign.rooms.find(door.toRoom);
        // Each of these cases already has a problem line of its own, from parseRoom or
        // checkArrival. Going on would add a second line for the same cause, or blame a door that
        // merely failed to parse.
        if (target == campaign.rooms.end() || campaign.roomsWithBadItems.contains(door.toRoom) ||
            (door.toDoor && !hasItem(door.toRoom, *door.toDoor))) {
            return;
        }
        const Direction back = oppositeOf(door.direction);
        for (const ItemDefinition& other : target->second.items) {
            const auto* otherDoor = std::get_if<DoorConfig>(&other.config);
            // The return link is compared with the room's key and not its id, because toRoom names
            // keys. One matching door is enough.
            if (otherDoor && otherDoor->toRoom == key && otherDoor->direction == back &&
                (!door.toDoor || *door.toDoor == other.id)) {
                return;
            }
        }
        problems.push_back(who + " leads to room " + door.toRoom + ", which has no " + inQuotes(directionName(back)) +
                           " door back to " + key);
    }

    // Targets are looked up in the room that holds the switch, button or timer, so an item of
    // another room is reported even if it exists there.
    void checkTargets(const std::string& key, const std::vector<ModificationRecord>& modifies, const std::string& who,
                      std::vector<std::string>& problems) {
        for (const ModificationRecord& modification : modifies) {
            // A record without targets becomes an empty list and passes. The vector made here
            // lives until the loop ends, so the references into it stay valid.
            for (const std::string& target : modification.targets.value_or(std::vector<std::string>{})) {
                if (!hasItem(key, target)) {
                    problems.push_back(who + " targets " + inQuotes(target) + ", which is not an item of the room");
                }
            }
        }
    }

    // The kind of configuration decides what is checked; kinds without a branch here are accepted
    // as they are. Player items add to startRooms, which is why this method and checkRoom are not
    // const.
    void checkItem(const std::string& key, const RoomDefinition& room, const ItemDefinition& item,
                   std::vector<std::string>& problems) {
        const std::string who = describe(room, item);
        if (const auto* door = std::get_if<DoorConfig>(&item.config)) {
            // This name stands outside the rooms map. Without the exemption such a door would be
            // reported as leading to a missing room.
            if (door->toRoom != finalRoom) {
                // Runs beside checkDoorBack without doubling lines: this call reports a missing
                // room or door, and the other then stays silent.
                checkArrival(door->toRoom, door->toDoor, "toDoor", who, problems);
                checkDoorBack(key, *door, who, problems);
            }
        } else if (const auto* teleporter = std::get_if<TeleporterConfig>(&item.config)) {
            checkArrival(teleporter->toRoom, teleporter->toItemId, "toItemId", who, problems);
        } else if (const auto* portable = std::get_if<PortableTeleporterConfig>(&item.config)) {
            checkArrival(portable->toRoom, portable->toItemId, "toItemId", who, problems);
        } else if (const auto* sw = std::get_if<SwitchConfig>(&item.config)) {
            checkTargets(key, sw->modifies, who, problems);
        } else if (const auto* button = std::get_if<ButtonConfig>(&item.config)) {
            checkTargets(key, button->modifies, who, problems);
        } else if (const auto* timer = std::get_if<TimerConfig>(&item.config)) {
            checkTargets(key, timer->modifies, who, problems);
        } else if (const auto* player = std::get_if<PlayerConfig>(&item.config)) {
            // Added once for each player item and without removing repeats, because startProblems
            // detects duplicates by the length of this list.
            startRooms[std::string(enumName(player->which))].push_back(room.id);
        }
    }

    /// A link from `room` (part `name`) to the room above or below must be matched by a link back.
    void checkLinkBack(const std::string& key, const RoomDefinition& room, const std::string& name,
                       const SubRoomLink& link, bool above, std::vector<std::string>& problems) const {
        const std::string who = "sub-room " + inQuotes(name) + " of room " + room.id;
        const std::string side = above ? "above" : "below";
        const std::string otherSide = above ? "below" : "above";
        const RoomDefinition* other = destination(link.room, who + " (" + side + ")", problems);
        if (other == nullptr) {
            return;
        }
        // Stays false when the other room has no sub-room map, so a link to a room without parts
        // is reported.
        bool linkedBack = false;
        if (other->meta && other->meta->subRooms) {
            for (const auto& [otherName, otherPart] : *other->meta->subRooms) {
                // The way back is the other side: a link above needs a part there whose below
                // leads here.
                const auto& back = above ? otherPart.below : otherPart.above;
                // A link that names no sub-room may be answered by whichever part of the other
                // room links back.
                const bool named = !link.subRoom || *link.subRoom == otherName;
                // If part "a" of room R links up to S, a part of S answers when its below names R
                // and either "a" or no sub-room. A below that names part "b" of R does not count.
                const bool backToUs = back && back->room == key && (!back->subRoom || *back->subRoom == name);
                linkedBack = linkedBack || (named && backToUs);
            }
        }
        if (!linkedBack) {
            problems.push_back(who + " has room " + link.room + " " + side + " it, but that room has no link " +
                               otherSide + " back to " + key);
        }
    }

    void checkSubRoom(const std::string& key, const RoomDefinition& room, const std::string& name, const SubRoom& part,
                      std::vector<std::string>& problems) const {
        if (part.above) {
            checkLinkBack(key, room, name, *part.above, true, problems);
        }
        if (part.below) {
            checkLinkBack(key, room, name, *part.below, false, problems);
        }
        // Only the existence of the other room is required, with no link back. The call is made
        // for the problem line it may add, and its result is dropped.
        if (part.nonContiguousRelationship) {
            destination(part.nonContiguousRelationship->withRoom,
                        "sub-room " + inQuotes(name) + " of room " + room.id + " (nonContiguousRelationship)",
                        problems);
        }
    }

    const Json& jsonRooms;
    // Read for rooms and roomsWithBadItems; new lines go into the vector that the caller passes
    // along.
    const ParsedCampaign& campaign;
    // Character name to the ids of the rooms where it starts, filled by checkItem and read by
    // startProblems.
    std::map<std::string, std::vector<std::string>> startRooms;
};

} // namespace

// Bad content comes back as lines of text. The result is built in a second loop over the same map,
// so a room that could not be parsed still adds its lines in its proper place.
std::vector<std::string> validateCampaignRooms(const Json& expandedRooms) {
    // Without a map there are no rooms to walk, so this is the only line returned.
    if (!expandedRooms.is_object()) {
        return {"rooms must be a map from room id to room, not " + describeJson(expandedRooms)};
    }
    ParsedCampaign campaign;
    for (const auto& [key, jsonRoom] : expandedRooms.items()) {
        parseRoom(key, jsonRoom, campaign);
    }
    ReferenceChecker checker(expandedRooms, campaign);
    std::vector<std::string> problems;
    for (const auto& [key, jsonRoom] : expandedRooms.items()) {
        auto& roomProblems = campaign.problems[key];
        // A room whose header failed has nothing to check, but its parse lines are still copied
        // below.
        if (const auto room = campaign.rooms.find(key); room != campaign.rooms.end()) {
            checker.checkRoom(key, room->second, roomProblems);
        }
        problems.insert(problems.end(), roomProblems.begin(), roomProblems.end());
    }
    // Must follow the loop, or starts in rooms not yet visited would be missed.
    const auto starts = checker.startProblems();
    problems.insert(problems.end(), starts.begin(), starts.end());
    return problems;
}

} // namespace tw
