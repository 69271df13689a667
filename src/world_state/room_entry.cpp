// Room entry and the operations that add and remove items of a room in play.
#include "world_state/room_entry.h"

#include "support/error_chain.h"
#include "support/log.h"
#include "world_state/door_parts.h"
#include "world_state/item_state_fields.h"
#include "world_state/standing.h"
#include "world_state/type_predicates.h"

#include <algorithm>

namespace tw {

namespace {

using Items = std::vector<std::unique_ptr<ItemInPlay>>;

/// Portals in the floor and the ceiling, per sub-room linked to a room below or above.
Items verticalPortals(const RoomDefinition& room, const DoorsWallsFloors& index) {
    Items portals;
    // Without a floor there is no footprint for a portal to span, and without sub-rooms there are
    // no links, so both cases give an empty list.
    if (index.floors.empty() || !room.meta || !room.meta->subRooms) {
        return portals;
    }
    // The extent is the bounding rectangle of the floors' natural footprints. Far edges are
    // tracked in maxX and maxY because lowering x or y while keeping xd or yd would shift the far
    // edge too; xd and yd of floorExtent are not read after this point.
    Box floorExtent = floorNaturalFootprint(*index.floors.front());
    double maxX = floorExtent.x + floorExtent.xd;
    double maxY = floorExtent.y + floorExtent.yd;
    for (const ItemDefinition* floor : index.floors) {
        const Box natural = floorNaturalFootprint(*floor);
        floorExtent.x = std::min(floorExtent.x, natural.x);
        floorExtent.y = std::min(floorExtent.y, natural.y);
        maxX = std::max(maxX, natural.x + natural.xd);
        maxY = std::max(maxY, natural.y + natural.yd);
    }
    const auto& subRooms = *room.meta->subRooms;
    std::vector<std::pair<std::string, const SubRoom*>> entries;
    // A "*" entry stands for the whole floor and takes over: when it exists, other sub-rooms in
    // the map get no portals.
    if (const auto whole = subRooms.find("*"); whole != subRooms.end()) {
        entries.emplace_back("*", &whole->second);
    } else {
        for (const auto& [name, subRoom] : subRooms) {
            entries.emplace_back(name, &subRoom);
        }
    }
    for (const auto& [name, subRoom] : entries) {
        double x0 = floorExtent.x, y0 = floorExtent.y, x1 = maxX, y1 = maxY;
        // A named sub-room covers only its own rectangle, given in blocks and scaled here to world
        // units. One without a physical position has no area to cover and is skipped.
        if (name != "*") {
            if (!subRoom->physicalPosition) {
                continue;
            }
            x0 = subRoom->physicalPosition->from.x * blockSize.x;
            y0 = subRoom->physicalPosition->from.y * blockSize.y;
            x1 = subRoom->physicalPosition->to.x * blockSize.x;
            y1 = subRoom->physicalPosition->to.y * blockSize.y;
        }
        const auto portal = [&](const std::string& id, double z, const SubRoomLink& link, double relativeZ,
                                Direction direction) {
            auto item = newItemInPlay(id, ItemType::portal, {x0, y0, z, x1 - x0, y1 - y0, 12});
            // The point is relative to the portal's own box: centred in x and y, with relativeZ
            // leading back to a height inside the room. Below, -24 + 24 gives 0; above, in a room
            // of height 10, the portal is at 120 and 120 - 12 gives 108.
            item->config = PortalConfig{
                link.room, std::nullopt, {(x1 - x0) / 2, (y1 - y0) / 2, relativeZ}, directionVector(direction)};
            item->presentation = sharedPresentation({.fixedZIndex = -2, .renders = false});
            portals.push_back(std::move(item));
        };
        if (subRoom->below) {
            portal("portal/toRoomBelow/" + name, -24, *subRoom->below, 24, Direction::down);
        }
        if (subRoom->above) {
            portal("portal/toRoomAbove/" + name, 12 * room.height, *subRoom->above, -12, Direction::up);
        }
    }
    return portals;
}

// A wall reduced to its run along one axis, in the block units of its definition. The definition
// pointer is borrowed, so a span must not outlive the room definition.
struct WallSpan {
    const ItemDefinition* definition;
    double start;
    double length;
    Direction direction;
};

std::vector<WallSpan> wallsFacing(const DoorsWallsFloors& index, Direction direction) {
    std::vector<WallSpan> walls;
    index.walls.forEachInIndexOrder([&](const ItemDefinition& wall) {
        const auto& config = configOf<WallConfig>(wall);
        if (config.direction == direction) {
            // A wall runs at right angles to the direction it has, so its start is read from the
            // other axis.
            const Axis along = perpendicularAxis(directionAxis(direction));
            walls.push_back({&wall, component(wall.position, along), wallLength(config), direction});
        }
        // False keeps the visit going, so that every wall is looked at; anyWallCovers returns true
        // to stop at its first match.
        return false;
    });
    return walls;
}

/// A wall ends exactly at the corner and a door of its direction adjoins its other end.
bool wallEndsAtCornerBesideDoor(const WallSpan& wall, double corner, const DoorsWallsFloors& index) {
    const Xyz& p = wall.definition->position;
    const bool alongX = perpendicularAxis(directionAxis(wall.direction)) == Axis::x;
    const auto doorAt = [&](double along) {
        // Only the coordinate along the wall varies; the other is the wall's own, so a door is
        // found only in the same line and with the same direction.
        return alongX ? index.doors.find(along, p.y, wall.direction) : index.doors.find(p.x, along, wall.direction);
    };
    if (wall.start == corner) {
        return doorAt(wall.start + wall.length) != nullptr;
    }
    if (wall.start + wall.length == corner) {
        // Doors are looked up by their low end, hence the different offsets. For a wall from 5 to
        // 8, corner 5 looks for a door at 8, just past the far end, while corner 8 looks for one
        // at 3, which fills 3 to 5.
        return doorAt(wall.start - 2) != nullptr;
    }
    return false;
}

bool anyWallCovers(const DoorsWallsFloors& index, double x, double y) {
    return index.walls.forEachInIndexOrder([&](const ItemDefinition& wall) {
        const auto& config = configOf<WallConfig>(wall);
        const bool alongX = perpendicularAxis(directionAxis(config.direction)) == Axis::x;
        const double length = wallLength(config);
        const Xyz& p = wall.position;
        // The range is half-open: a wall starting at 2 with length 3 covers 2, 3 and 4 but not 5.
        // The coordinate across the wall has to match exactly.
        return alongX ? (p.y == y && p.x <= x && x < p.x + length) : (p.x == x && p.y <= y && y < p.y + length);
    });
}

/// Shadow-casting blockers in the corners where a side wall and a back or front wall meet beside doorways.
Items extraCornerShadows(const DoorsWallsFloors& index) {
    Items shadows;
    constexpr std::pair<Direction, Direction> pairings[] = {{Direction::right, Direction::towards},
                                                            {Direction::right, Direction::away},
                                                            {Direction::left, Direction::towards},
                                                            {Direction::left, Direction::away}};
    // Collected once per direction, as each list serves two of the four pairings.
    const std::vector<WallSpan> rightWalls = wallsFacing(index, Direction::right);
    const std::vector<WallSpan> leftWalls = wallsFacing(index, Direction::left);
    const std::vector<WallSpan> towardsWalls = wallsFacing(index, Direction::towards);
    const std::vector<WallSpan> awayWalls = wallsFacing(index, Direction::away);
    for (const auto& [side, frontBack] : pairings) {
        const std::vector<WallSpan>& sideWalls = side == Direction::right ? rightWalls : leftWalls;
        const std::vector<WallSpan>& frontBackWalls = frontBack == Direction::towards ? towardsWalls : awayWalls;
        for (const WallSpan& w1 : sideWalls) {
            for (const WallSpan& w2 : frontBackWalls) {
                // The side wall fixes x and the front or back wall fixes y, so together they name
                // one candidate corner. Each wall is then tested against the coordinate it runs
                // along: w1 against y, w2 against x.
                const double x = w1.definition->position.x;
                const double y = w2.definition->position.y;
                if (!wallEndsAtCornerBesideDoor(w1, y, index) || !wallEndsAtCornerBesideDoor(w2, x, index)) {
                    continue;
                }
                // Picks the block that touches the corner on the pairing's side. For right and
                // towards at corner (8, 8) that is (7, 7); for left and away it is (8, 8) itself.
                // A wall already covering that block means no extra shadow is needed.
                const double cellX = side == Direction::left ? x : x - 1;
                const double cellY = frontBack == Direction::away ? y : y - 1;
                if (anyWallCovers(index, cellX, cellY)) {
                    continue;
                }
                const Xyz corner{(side == Direction::right ? x - 0.75 : x) * blockSize.x,
                                 (frontBack == Direction::towards ? y - 0.75 : y) * blockSize.y, 0};
                auto item = newItemInPlay("extraCornerShadow-" + positionKey(x, y), ItemType::blocker,
                                          boxAt(corner, {12, 12, 12}));
                item->config = EmptyConfig{};
                item->presentation = sharedPresentation({
                    .fixedZIndex = -2,
                    .shadowCastTexture = ShadowCastTexture{"shadow.wallCorner", false, false, false},
                    .hintShadowDirections = {directionVector(side), directionVector(frontBack)},
                });
                shadows.push_back(std::move(item));
            }
        }
    }
    return shadows;
}

bool hasTibbitStart(const RoomDefinition& room) {
    for (const ItemDefinition* player : itemsOfTypes(room, {ItemType::player})) {
        if (configOf<PlayerConfig>(*player).which == PlayerCharacter::tibbit) {
            return true;
        }
    }
    return false;
}

// The order of the tests sets the priority: mute silences everything, then the new-game fanfare
// plays whatever the tune setting, even never. After that, sparse plays a tune only on a change of
// planet, while always also plays it between two rooms of one planet.
std::optional<std::string> roomEntryTune(const RoomEntryInputs& inputs) {
    const RoomDefinition& room = *inputs.room;
    if (inputs.settings.soundMuted) {
        return std::nullopt;
    }
    if (inputs.isNewGame && hasTibbitStart(room)) {
        return "fanfare";
    }
    // The test for a missing previous planet must stay ahead of the comparison, which dereferences
    // it.
    if (inputs.settings.roomEntryTunes == RoomEntryTunes::never || !inputs.previousPlanet ||
        (inputs.settings.roomEntryTunes == RoomEntryTunes::sparse && *inputs.previousPlanet == room.planet)) {
        return std::nullopt;
    }
    // Every planet but the jail has a tune of its own name.
    const auto planet = parseEnum<Planet>(room.planet);
    if (!planet || *planet == Planet::jail) {
        return std::nullopt;
    }
    return room.planet;
}

/// The free item's support among the items under it, found through the index; `candidates` is scratch space
/// reused from item to item.
ItemInPlay* supportInIndex(const ItemInPlay& item, const SpatialIndex& index, std::vector<ItemInPlay*>& candidates) {
    // A slab one unit thick directly under the item limits the search: an item at z 12 looks
    // between 11 and 12. This only gathers candidates; findSupport makes the choice among them.
    const Box& box = item.state.box;
    const Box below{box.x, box.y, box.z - 1, box.xd, box.yd, 1};
    candidates.clear();
    index.visitNeighbourhood(below, &item, [&](ItemInPlay& candidate) {
        candidates.push_back(&candidate);
        return false;
    });
    return findSupport(item, candidates);
}

} // namespace

// The steps depend on their order: items first, then the index over them, then standing, which
// searches the index, and lamp beams last, when the room is complete. The room pointer in the
// inputs must not be null.
std::shared_ptr<RoomState> enterRoom(const RoomEntryInputs& inputs) {
    const RoomDefinition& definition = *inputs.room;
    const DoorsWallsFloors index = doorsWallsFloors(definition);
    // Passing the index built above spares the factory from making one for each door or floor. The
    // context only borrows it, so it is valid only within this call.
    const ItemFactoryContext context{&definition, &index, inputs.pickupsCollected, inputs.progress, inputs.settings};

    auto room = emptyRoomFrom(definition);

    const auto collect = [&](Items items) {
        for (auto& item : items) {
            room->items.put(std::move(item));
        }
    };
    // Doors make seven items each; the rest mostly one, plus the few items every room gets.
    room->items.reserve(definition.items.size() + 6 * (index.doors.size()) + 8);
    collect(verticalPortals(definition, index));
    Items made;
    for (const ItemDefinition& item : definition.items) {
        if (item.type == ItemType::player && !inputs.isNewGame) {
            continue;
        }
        made.clear();
        appendItemsFromDefinition(made, item, context);
        for (auto& madeItem : made) {
            room->items.put(std::move(madeItem));
        }
    }
    collect(extraCornerShadows(index));
    if (const auto tune = roomEntryTune(inputs)) {
        auto sound = newItemInPlay("roomEntrySound", ItemType::soundEffect, {-32, -32, -24, 0, 0, 0});
        sound->config = SoundEffectConfig{*tune, 1, 1.2};
        sound->presentation = sharedPresentation({.fixedZIndex = -2, .noSoundPan = true});
        room->items.put(std::move(sound));
    }
    // A wide slab from z -120 to -108, reaching from -64 to 160 in x and y. It lies well under the
    // portals to rooms below, which start at -24, so a falling item meets such a portal first.
    auto outOfBounds = newItemInPlay("outOfBounds", ItemType::outOfBounds, {-64, -64, -120, 224, 224, 12});
    outOfBounds->config = EmptyConfig{};
    outOfBounds->presentation = sharedPresentation({.fixedZIndex = -2});
    room->items.put(std::move(outOfBounds));

    // Indexing waits until the items are all in place, because a put with a repeated id replaces
    // the earlier item, and the index must not refer to one that is gone.
    room->spatialIndex.reserve(room->items.size());
    for (const auto& item : room->items) {
        // Timers stay out of the index. addItemToRoom and detachFromRoom make the same test, and
        // the three have to agree.
        if (item->type != ItemType::timer) {
            room->spatialIndex.addItem(*item);
        }
    }
    std::vector<ItemInPlay*> candidates;
    // A separate pass after indexing, so an item can find its support even when that support comes
    // later in the definition.
    for (const auto& item : room->items) {
        if (isFreeItem(*item)) {
            if (ItemInPlay* support = supportInIndex(*item, room->spatialIndex, candidates)) {
                startStanding(*item, *support);
            }
        }
    }
    if (inputs.castLampBeams) {
        // The caster gets the room to change and may add items, so the loop runs over a snapshot
        // rather than the live collection.
        for (ItemInPlay* lamp : room->items.snapshot()) {
            if (lamp->type == ItemType::lamp) {
                inputs.castLampBeams(*room, *lamp);
            }
        }
    }
    return room;
}

ItemInPlay& addItemToRoom(RoomState& room, std::unique_ptr<ItemInPlay> item, const std::optional<Xyz>& atPosition) {
    // The position is set before the item is indexed, so that the index files it under its final
    // box.
    if (atPosition) {
        item->state.box.x = atPosition->x;
        item->state.box.y = atPosition->y;
        item->state.box.z = atPosition->z;
    }
    item->state.movedOrResizedOnProgression = ++room.progression;
    // Taken before the move: the unique_ptr changes hands but the item stays at the same address,
    // so the reference remains good.
    ItemInPlay& added = *item;
    if (auto replaced = room.items.put(std::move(item))) {
        // The replaced item would otherwise linger in the index as an invisible obstacle.
        if (room.spatialIndex.contains(*replaced)) {
            room.spatialIndex.removeItem(*replaced);
        }
        room.departedItems.push_back(std::move(replaced));
    }
    if (added.type != ItemType::timer) {
        room.spatialIndex.addItem(added);
    }
    return added;
}

namespace {
// Undoes the item's ties to the room but leaves it in room.items. The item must still be in the
// room, as standing and the index are both updated through it.
void detachFromRoom(RoomState& room, ItemInPlay& item) {
    if (isFreeItem(item)) {
        stopStanding(item, room);
    }
    // Collected first: each stander's stopStanding erases it from this very set.
    std::vector<ItemInPlay*> standers;
    for (const ItemRef& ref : item.state.stoodOnBy) {
        if (ItemInPlay* stander = room.items.resolve(ref)) {
            standers.push_back(stander);
        }
    }
    for (ItemInPlay* stander : standers) {
        stopStanding(*stander, room);
    }
    // Clears what the loop could not: references that no longer resolve have no stander to erase
    // them.
    item.state.stoodOnBy.clear();
    if (item.type != ItemType::timer) {
        room.spatialIndex.removeItem(item);
    }
}
} // namespace

// Does nothing for an item that is not in the room, so a second removal in the same tick does not
// park it twice.
void removeItemFromRoom(RoomState& room, ItemInPlay& item) {
    if (auto taken = takeItemFromRoom(room, item)) {
        room.departedItems.push_back(std::move(taken));
    }
}

std::unique_ptr<ItemInPlay> takeItemFromRoom(RoomState& room, ItemInPlay& item) {
    if (!isInRoom(room, item)) {
        return nullptr;
    }
    // Detaching comes first, while the item can still be found by id. After the take, the returned
    // pointer is the sole owner, and a caller that drops it destroys the item.
    detachFromRoom(room, item);
    return room.items.take(item.id);
}

} // namespace tw
