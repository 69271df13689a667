// Building the room graph from room definitions, and printing it.
#include "campaign/room_graph.h"

#include "campaign/definition_parse.h"
#include "campaign/room_source.h"

#include <cmath>

namespace tw {

namespace {

bool opposite(Direction a, Direction b) {
    const Xyz sum = directionVector(a) + directionVector(b);
    return std::abs(sum.x) < tolerance && std::abs(sum.y) < tolerance && std::abs(sum.z) < tolerance;
}

const RoomDefinition* findRoom(const std::vector<RoomDefinition>& rooms, std::string_view id) {
    for (const RoomDefinition& room : rooms) {
        if (room.id == id) {
            return &room;
        }
    }
    return nullptr;
}

/// Whether `door` (in `room`) is the door back of a one-way door of the room it leads to: the door that the
/// one-way door's travellers arrive at.
bool backOfOneWayDoor(const RoomDefinition& room, const ItemDefinition& door, const RoomDefinition* target) {
    if (target == nullptr) {
        return false;
    }
    const auto& config = configOf<DoorConfig>(door);
    for (const ItemDefinition* other : itemsOfTypes(*target, {ItemType::door})) {
        const auto& otherConfig = configOf<DoorConfig>(*other);
        if (otherConfig.oneWay && otherConfig.toRoom == room.id && opposite(otherConfig.direction, config.direction) &&
            (!otherConfig.toDoor || *otherConfig.toDoor == door.id)) {
            return true;
        }
    }
    return false;
}

/// Whether the room `target` has a one-way link of the other side (below for above) back to `room`.
bool backOfOneWayLink(const RoomDefinition& room, bool above, const RoomDefinition* target) {
    if (target == nullptr || !target->meta || !target->meta->subRooms) {
        return false;
    }
    for (const auto& [name, part] : *target->meta->subRooms) {
        const auto& back = above ? part.below : part.above;
        if (back && back->room == room.id && back->oneWay) {
            return true;
        }
    }
    return false;
}

void addItemLinks(const RoomDefinition& room, const std::vector<RoomDefinition>& rooms, GraphRoom& node) {
    for (const ItemDefinition& item : room.items) {
        if (const auto* door = std::get_if<DoorConfig>(&item.config)) {
            RoomLink link{.kind = LinkKind::door, .to = door->toRoom, .via = item.id, .oneWay = door->oneWay};
            link.arrivalOnly = backOfOneWayDoor(room, item, findRoom(rooms, door->toRoom));
            node.links.push_back(std::move(link));
        } else if (const auto* teleporter = std::get_if<TeleporterConfig>(&item.config)) {
            node.links.push_back({.kind = LinkKind::teleporter,
                                  .to = teleporter->toRoom,
                                  .via = item.id,
                                  .opensWith = teleporter->activatedOnStoreValue});
        } else if (const auto* portable = std::get_if<PortableTeleporterConfig>(&item.config)) {
            node.links.push_back({.kind = LinkKind::teleporter, .to = portable->toRoom, .via = item.id});
        } else if (const auto* pickup = std::get_if<PickupConfig>(&item.config)) {
            RoomPickup found{.id = item.id, .gives = pickup->gives, .planet = pickup->planet};
            if (pickup->source == ScrollSource::manual) {
                found.page = pickup->page;
            }
            node.pickups.push_back(std::move(found));
        }
    }
}

void addSubRoomLinks(const RoomDefinition& room, const std::vector<RoomDefinition>& rooms, GraphRoom& node) {
    if (!room.meta || !room.meta->subRooms) {
        return;
    }
    for (const auto& [name, part] : *room.meta->subRooms) {
        for (const bool above : {true, false}) {
            const auto& link = above ? part.above : part.below;
            if (link) {
                node.links.push_back({.kind = above ? LinkKind::above : LinkKind::below,
                                      .to = link->room,
                                      .via = name,
                                      .oneWay = link->oneWay,
                                      .arrivalOnly = backOfOneWayLink(room, above, findRoom(rooms, link->room))});
            }
        }
    }
}

} // namespace

const GraphRoom* RoomGraph::find(std::string_view roomId) const {
    for (const GraphRoom& room : rooms) {
        if (room.id == roomId) {
            return &room;
        }
    }
    return nullptr;
}

RoomGraph roomGraphOf(const std::vector<RoomDefinition>& rooms) {
    RoomGraph graph;
    for (const RoomDefinition& room : rooms) {
        GraphRoom node{.id = room.id, .planet = room.planet};
        addItemLinks(room, rooms, node);
        addSubRoomLinks(room, rooms, node);
        for (const ItemDefinition* player : itemsOfTypes(room, {ItemType::player})) {
            graph.starts.try_emplace(std::string(enumName(configOf<PlayerConfig>(*player).which)), room.id);
        }
        graph.rooms.push_back(std::move(node));
    }
    return graph;
}

Json roomGraphJson(const RoomGraph& graph) {
    Json rooms = Json::object();
    for (const GraphRoom& room : graph.rooms) {
        Json links = Json::array();
        for (const RoomLink& link : room.links) {
            Json entry{{"kind", enumName(link.kind)}, {"to", link.to}, {"via", link.via}, {"oneWay", link.oneWay}};
            if (link.arrivalOnly) {
                entry["arrivalOnly"] = true;
            }
            if (link.opensWith) {
                entry["requires"] = *link.opensWith;
            }
            links.push_back(std::move(entry));
        }
        Json pickups = Json::array();
        for (const RoomPickup& pickup : room.pickups) {
            Json entry{{"id", pickup.id}, {"gives", enumName(pickup.gives)}};
            if (pickup.planet) {
                entry["planet"] = enumName(*pickup.planet);
            }
            if (pickup.page) {
                entry["page"] = *pickup.page;
            }
            pickups.push_back(std::move(entry));
        }
        rooms[room.id] = Json{{"planet", room.planet}, {"links", std::move(links)}, {"pickups", std::move(pickups)}};
    }
    return Json{{"rooms", std::move(rooms)}, {"starts", Json(graph.starts)}};
}

std::vector<RoomDefinition> parseRoomsLeniently(const Json& expandedRooms) {
    std::vector<RoomDefinition> rooms;
    if (!expandedRooms.is_object()) {
        return rooms;
    }
    for (const auto& [key, jsonRoom] : expandedRooms.items()) {
        RoomDefinition room;
        try {
            room = parseRoomHeader(jsonRoom);
        } catch (const std::exception&) {
            continue;
        }
        for (const auto& [itemId, jsonItem] : jsonRoom.at("items").items()) {
            try {
                addItemDefinition(room, parseItemDefinition(itemId, jsonItem, room.id));
            } catch (const std::exception&) {
                // Reported by the campaign's checks; the rest of the room still counts.
            }
        }
        room.sourceRecord = RoomSource::given(std::make_shared<const Json>(jsonRoom));
        rooms.push_back(std::move(room));
    }
    return rooms;
}

} // namespace tw
