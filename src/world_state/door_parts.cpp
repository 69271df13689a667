// Door parts, walls and floors in play.
#include "world_state/door_parts.h"

#include "world_state/hashes.h"
#include "world_state/item_state_fields.h"

#include <functional>

namespace tw {

namespace {

/// A size given along the wall (A), across it (O) and in z.
Xyz sizeOnAxes(Axis along, double a, double o, double z) {
    // z is set directly because A and O cover just x and y. With `along` as y, sizes 8, 24, 48
    // become {24, 8, 48}.
    Xyz size{0, 0, z};
    setComponent(size, along, a);
    setComponent(size, perpendicularAxis(along), o);
    return size;
}

// `v` is a copy, so the caller's vector keeps its value and calls can be nested to shift on two
// axes.
Xyz shifted(Xyz v, Axis axis, double by) {
    setComponent(v, axis, component(v, axis) + by);
    return v;
}

// Position and extent in blocks, not game units; tx and ty are the lengths in x and y.
struct FloorRect {
    double x, y, z, tx, ty;
};

FloorRect rectOf(const ItemDefinition& floor) {
    const auto& times = configOf<FloorConfig>(floor).times;
    return {floor.position.x, floor.position.y, floor.position.z, times.x, times.y};
}

} // namespace

RawConfig rawConfigOf(const ItemDefinition& definition) {
    // Definitions made in play were never written: their items save their typed config.
    return definition.rawConfig ? definition.savedRawConfig.of(*definition.rawConfig) : RawConfig{};
}

double wallLength(const WallConfig& wall) {
    // Tiles win whenever there are any, one block each. With neither tiles nor `times` the length
    // is 0, and this return also keeps the unset `times` from being dereferenced below.
    if (!wall.tiles.empty() || !wall.times) {
        return static_cast<double>(wall.tiles.size());
    }
    // A wall facing along y runs along x, so its length is the x count, and the other way round.
    return directionAxis(wall.direction) == Axis::y ? wall.times->x : wall.times->y;
}

Box floorNaturalFootprint(const ItemDefinition& floor) {
    // The box hangs below the floor's height: its top is at z and its bottom three blocks lower,
    // so a floor at z = 0 fills -3 to 0 blocks.
    const FloorRect r = rectOf(floor);
    return {r.x * blockSize.x,  r.y * blockSize.y,  (r.z - 3) * blockSize.z,
            r.tx * blockSize.x, r.ty * blockSize.y, 3 * blockSize.z};
}

// Works in two passes: the floors are scanned for the height under the door and for a matching
// edge, then each part is placed from the shared corner `g` or from the door's own position. The
// parts come back in the order they are made, with the legs left out when the door stands at floor
// height.
std::vector<std::unique_ptr<ItemInPlay>> makeDoorParts(const ItemDefinition& door, const DoorsWallsFloors& index,
                                                       const std::string& id) {
    const auto& config = configOf<DoorConfig>(door);
    const Xyz& p = door.position;
    const Xyz direction = directionVector(config.direction);
    // A runs along the wall, O across it; "towards" and "right" doors face the negative end of O.
    const Axis across = directionAxis(config.direction);
    const Axis along = perpendicularAxis(across);
    const bool inward = config.direction == Direction::towards || config.direction == Direction::right;

    double floorZ = 0;
    bool onFloorEdge = false;
    bool floorFound = false;
    // The first floor whose rectangle holds the door, edges included, sets the height, so index
    // order matters where floors meet. If none does, the height stays 0 and the door's whole z
    // counts as raise.
    for (const ItemDefinition* floor : index.floors) {
        const FloorRect r = rectOf(*floor);
        if (!floorFound && r.x <= p.x && p.x <= r.x + r.tx && r.y <= p.y && p.y <= r.y + r.ty) {
            floorZ = r.z;
            floorFound = true;
        }
        // Each direction looks at one edge: low x for right, low y for towards, high x for left,
        // high y otherwise. The comparison is exact, and one matching floor is enough.
        switch (config.direction) {
        case Direction::right:
            onFloorEdge = onFloorEdge || r.x == p.x;
            break;
        case Direction::towards:
            onFloorEdge = onFloorEdge || r.y == p.y;
            break;
        case Direction::left:
            onFloorEdge = onFloorEdge || r.x + r.tx == p.x;
            break;
        default:
            onFloorEdge = onFloorEdge || r.y + r.ty == p.y;
            break;
        }
    }
    const double raise = p.z - floorZ;
    // The doorway lies outside the door's line. At the 16 units a block that makeWall uses, 1.5
    // blocks are the frame's depth of 24, so an inward frame ends on the line and the others start
    // on it.
    const Xyz g = inGameUnits(shifted(p, across, inward ? -1.5 : 0));
    // Each post is 8 wide. Placed at 0 and 24 along the wall, they leave an opening from 8 to 24
    // in a doorway 32 wide.
    const Xyz frameSize = sizeOnAxes(along, 8, 24, 48);
    const auto raw = rawConfigOf(door);

    std::vector<std::unique_ptr<ItemInPlay>> parts;
    // The returned reference points at the item, not at the vector's slot, so it stays valid when
    // later parts make the vector reallocate. The parts share the door's definition id and written
    // position; just their boxes differ.
    const auto part = [&](const std::string& suffix, ItemType type, const Xyz& corner, const Xyz& size) -> ItemInPlay& {
        auto item = newItemInPlay(id + suffix, type, boxAt(corner, size));
        item->jsonItemId = door.id;
        item->position = p;
        parts.push_back(std::move(item));
        return *parts.back();
    };
    const auto frame = [&](const std::string& suffix, DoorFramePart which, const Xyz& corner, const Xyz& size) {
        ItemInPlay& item = part(suffix, ItemType::doorFrame, corner, size);
        item.config = DoorFrameConfig{config, direction, onFloorEdge, which};
        item.rawConfig = raw;
        return &item;
    };

    frame("/frameFar", DoorFramePart::far, shifted(g, along, 24), frameSize)->state.stoodOnByReadOnly = true;
    frame("/frameNear", DoorFramePart::near, g, frameSize)->state.stoodOnByReadOnly = true;
    // Fills the 16 wide opening between the posts from 24 up to their full height of 48, which
    // leaves the lower 24 open.
    ItemInPlay* top = frame("/frameTop", DoorFramePart::top, shifted(shifted(g, along, 8), Axis::z, 24),
                            sizeOnAxes(along, 16, 24, 24));
    top->presentation = sharedPresentation({
        .shadowCastTexture = ShadowCastTexture{"shadow.doorFrame.top.d2", false, along == Axis::x, true},
        .castsShadowWhileStoodOn = true,
        .shadowOffset = sizeOnAxes(along, -1, 1, 0),
        .noShadowCastOn = {ItemType::doorLegs},
    });

    // Starts where the frame ends, at 48, and spans the full width of 32. The height of 9999 makes
    // it in effect an endless column above the doorway, and it is not drawn.
    ItemInPlay& blocker =
        part("/blockerAbove", ItemType::blocker, shifted(g, Axis::z, 48), sizeOnAxes(along, 32, 24, 9999));
    blocker.config = EmptyConfig{};
    blocker.presentation = sharedPresentation({.fixedZIndex = -2, .renders = false});
    blocker.state.stoodOnByReadOnly = true;

    // Covers the outer 16 of the doorway's 24 units of depth on both kinds of door: from -24 to -8
    // when inward, from 8 to 24 otherwise. The 8 units next to the room therefore stay outside it.
    ItemInPlay& portal =
        part("/portal", ItemType::portal, shifted(inGameUnits(shifted(p, across, inward ? -1.5 : 0.5)), along, 9),
             sizeOnAxes(along, 15, 16, 24));
    portal.config = PortalConfig{config.toRoom, config.toDoor, sizeOnAxes(along, 0, inward ? 20 : -4, 0), direction};
    portal.presentation = sharedPresentation({.fixedZIndex = -2});
    portal.state.stoodOnByReadOnly = true;

    // The legs fill the gap from the floor up to the frame. A door at z = 2 over a floor at z = 0
    // gets legs two blocks high, whose top meets the frame's bottom.
    if (raise != 0) {
        Xyz legsCorner = g;
        legsCorner.z = floorZ * blockSize.z;
        ItemInPlay& legs =
            part("/legs", ItemType::doorLegs, legsCorner, sizeOnAxes(along, 32, 24, raise * blockSize.z));
        legs.config = DoorLegsConfig{config, direction, onFloorEdge, raise};
        legs.rawConfig = raw;
        legs.presentation = sharedPresentation({
            .renders = true,
            .shadowCastTexture =
                ShadowCastTexture{"shadow.door.floatingThreshold.double.d2", false, along == Axis::x, true},
            .shadowOffset = sizeOnAxes(along, 0, inward ? 16 : 0, raise * blockSize.z),
        });
    }

    Xyz stopCorner = p - direction * 0.5;
    if (!inward) {
        stopCorner = shifted(stopCorner, across, 0.5);
    }
    // 0.75 blocks are 12 units, so the marker, 8 wide, runs from 12 to 20 and is centred in the
    // doorway's 32.
    ItemInPlay& stop = part("/stopAutowalk", ItemType::stopAutowalk, inGameUnits(shifted(stopCorner, along, 0.75)),
                            sizeOnAxes(along, 8, 8, 24));
    stop.config = EmptyConfig{};
    stop.presentation = sharedPresentation({.fixedZIndex = -2});
    stop.state.stoodOnByReadOnly = true;
    return parts;
}

std::unique_ptr<ItemInPlay> makeWall(const ItemDefinition& wall, const std::string& id) {
    const auto& config = configOf<WallConfig>(wall);
    const bool negativeSide = config.direction == Direction::towards || config.direction == Direction::right;
    // Walls on the negative sides move one block outwards, so that their box, 16 thick, ends on
    // the written position instead of reaching into the room. The others already start there.
    const Xyz corner = inGameUnits(negativeSide ? wall.position + directionVector(config.direction) : wall.position);
    const Axis along = perpendicularAxis(directionAxis(config.direction));
    auto item = newItemInPlay(id, ItemType::wall, boxAt(corner, sizeOnAxes(along, 16 * wallLength(config), 16, 9999)));
    item->jsonItemId = wall.id;
    item->config = wall.config;
    item->rawConfig = rawConfigOf(wall);
    // Stays as written, even where the box was moved a block; the hash below is taken from the box
    // corner instead.
    item->position = wall.position;
    item->hash = positionHash(corner);
    item->state.stoodOnByReadOnly = true;
    item->presentation =
        sharedPresentation({.shadowCastTexture = ShadowCastTexture{"shadow.wall.d2", false, along == Axis::x, true}});
    return item;
}

namespace {

/// Does another floor at the same height adjoin this side of the floor along the door's wall?
bool otherFloorAdjoins(const FloorRect& self, const ItemDefinition& selfDefinition, const DoorsWallsFloors& index,
                       Direction side) {
    for (const ItemDefinition* other : index.floors) {
        // Compared by address: the floor being made must be the very object held in the index, or
        // it would be measured against itself.
        if (other == &selfDefinition) {
            continue;
        }
        const FloorRect o = rectOf(*other);
        if (o.z != self.z) {
            continue;
        }
        // Strict comparisons, so floors that meet only at a corner do not count: 0 to 4 and 4 to 8
        // share no length.
        const bool overlapsX = o.x < self.x + self.tx && self.x < o.x + o.tx;
        const bool overlapsY = o.y < self.y + self.ty && self.y < o.y + o.ty;
        switch (side) {
        case Direction::towards:
            if (o.y + o.ty == self.y && overlapsX) {
                return true;
            }
            break;
        case Direction::away:
            if (o.y == self.y + self.ty && overlapsX) {
                return true;
            }
            break;
        case Direction::right:
            if (o.x + o.tx == self.x && overlapsY) {
                return true;
            }
            break;
        default:
            if (o.x == self.x + self.tx && overlapsY) {
                return true;
            }
            break;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<ItemInPlay> makeFloor(const ItemDefinition& floor, const DoorsWallsFloors& index,
                                      const std::string& id) {
    const FloorRect r = rectOf(floor);
    // Kept beside the grown box and stored in the config, so the original footprint is still known
    // after growth.
    const Box natural = floorNaturalFootprint(floor);
    Box box = natural;
    std::vector<Xyz> grownSides;
    if (r.z == 0) {
        for (const ItemDefinition* door : index.doors.inIndexOrder()) {
            const Direction side = configOf<DoorConfig>(*door).direction;
            const Xyz vector = directionVector(side);
            // Several doors on one side grow it just once. A side is recorded only after growing,
            // so a door that fails the tests below does not stop a later one.
            if (std::find(grownSides.begin(), grownSides.end(), vector) != grownSides.end()) {
                continue;
            }
            const Xyz& d = door->position;
            // Doorways are two blocks wide and must fit wholly on the edge: a floor from x = 0
            // with 8 blocks accepts doors at 0 to 6.
            const bool alongX = r.x <= d.x && d.x <= r.x + r.tx - 2;
            const bool alongY = r.y <= d.y && d.y <= r.y + r.ty - 2;
            bool grows = false;
            switch (side) {
            case Direction::towards:
                grows = d.y == r.y && alongX;
                break;
            case Direction::away:
                grows = d.y == r.y + r.ty && alongX;
                break;
            case Direction::right:
                grows = d.x == r.x && alongY;
                break;
            case Direction::left:
                grows = d.x == r.x + r.tx && alongY;
                break;
            default:
                break;
            }
            // A floor of the same height on that side already takes up the space, so growing would
            // make the two overlap.
            if (!grows || otherFloorAdjoins(r, floor, index, side)) {
                continue;
            }
            const double half = 0.5 * blockSize.x;
            // On the low sides the corner moves back by the same half block that the size gains,
            // which keeps the opposite face in place: y 0 with depth 128 becomes -8 with 136. High
            // sides need just the size.
            if (side == Direction::towards) {
                box.y -= half;
            } else if (side == Direction::right) {
                box.x -= half;
            }
            if (directionAxis(side) == Axis::y) {
                box.yd += half;
            } else {
                box.xd += half;
            }
            grownSides.push_back(vector);
        }
    }
    auto item = newItemInPlay(id, ItemType::floor, box);
    item->jsonItemId = floor.id;
    item->config = FloorInPlayConfig{configOf<FloorConfig>(floor), std::move(grownSides), natural};
    item->rawConfig = rawConfigOf(floor);
    item->position = floor.position;
    item->presentation = sharedPresentation(
        {.shadowCastTexture = ShadowCastTexture{"shadow.fullBlock", false, false, false}, .castsWholeShadows = true});
    return item;
}

} // namespace tw
