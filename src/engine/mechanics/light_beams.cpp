// Beam tracing. A beam is an 8 x 8 band that runs along one axis; each leg walks the spatial index cells
// along its path and stops at the first cell beyond the nearest solid item found, or at the last occupied
// cell, so a beam costs a few cell lookups up to the first wall or the edge of the room. A mirror that
// covers the whole band turns it; one met edge-on (narrower than the band) stops it like any other obstacle.
// The chain is matched to the existing beam items in order, so a beam whose path did not change keeps its
// item and its box, and nothing is allocated in the steady state.
#include "engine/mechanics/light_beams.h"

#include "engine/room_boxes.h"
#include "engine/vector_math.h"
#include "world_state/item_state_fields.h"
#include "world_state/room_entry.h"
#include "world_state/spatial_index.h"
#include "world_state/type_predicates.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace tw {

namespace {

constexpr double beamWidth = 8;
constexpr double beamHeight = 8;
constexpr double beamLevelHeight = 12;
constexpr double beamLift = 2;
constexpr double beamReach = 128 * 16;
/// Mirrors placed inside one another would hand a beam back and forth forever in legs of length zero.
constexpr int maxLegsPerBeam = 64;

/// A beam leg's path: the axis it runs along, which way, where it starts, and its band across and in z.
struct Leg {
    Axis along = Axis::x;
    double sign = 1;
    double startFace = 0;
    double acrossCentre = 0;
    double z = 0;

    Axis across() const { return perpendicularAxis(along); }
    Xyz direction() const {
        Xyz d;
        setComponent(d, along, sign);
        return d;
    }
    bool acrossOverlaps(const Box& box) const {
        return start(box, across()) < acrossCentre + beamWidth / 2 &&
               farEnd(box, across()) > acrossCentre - beamWidth / 2;
    }
    bool heightOverlaps(const Box& box) const { return box.z < z + beamHeight && box.z + box.zd > z; }
    bool fullyCovers(const Box& box) const {
        return start(box, across()) <= acrossCentre - beamWidth / 2 &&
               farEnd(box, across()) >= acrossCentre + beamWidth / 2 && box.z <= z && box.z + box.zd >= z + beamHeight;
    }
    /// From the start face to the box's near face; 0 when the box already spans the start face; none when
    /// it lies behind.
    std::optional<double> distanceTo(const Box& box) const {
        if (sign > 0) {
            return farEnd(box, along) > startFace ? std::optional(std::max(0.0, start(box, along) - startFace))
                                                  : std::nullopt;
        }
        return start(box, along) < startFace ? std::optional(std::max(0.0, startFace - farEnd(box, along)))
                                             : std::nullopt;
    }
    Box segment(double length) const {
        Box box;
        setComponentOfBox(box, along, sign > 0 ? startFace : startFace - length, length);
        setComponentOfBox(box, across(), acrossCentre - beamWidth / 2, beamWidth);
        setComponentOfBox(box, Axis::z, z, beamHeight);
        return box;
    }
};

/// The axis and sign of a direction vector (lamps point along an axis; a diagonal counts as its larger part).
Leg legAlong(const Xyz& direction) {
    Leg leg;
    leg.along = std::abs(direction.x) >= std::abs(direction.y) ? Axis::x : Axis::y;
    leg.sign = component(direction, leg.along) < 0 ? -1 : 1;
    return leg;
}

/// A leg leaving `from` along the direction, centred across on it.
Leg legFrom(const Box& from, const Xyz& direction, double z) {
    Leg leg = legAlong(direction);
    leg.startFace = leg.sign > 0 ? farEnd(from, leg.along) : start(from, leg.along);
    leg.acrossCentre = start(from, leg.across()) + extent(from, leg.across()) / 2;
    leg.z = z;
    return leg;
}

struct Hit {
    ItemInPlay* item = nullptr;
    double distance = std::numeric_limits<double>::infinity();
};

int cellOf(Axis axis, double value) {
    return axis == Axis::x ? SpatialIndex::worldXToCellX(value) : SpatialIndex::worldYToCellY(value);
}

/// The nearest item that stops or turns the leg, walking the index cells along it.
Hit traceLeg(const RoomState& room, const Leg& leg, const ItemInPlay* source) {
    Hit hit;
    // Past the occupied cells there is nothing to meet: a beam that leaves the room stops walking there.
    const auto occupied = room.spatialIndex.getOccupiedCuboidCellExtent();
    if (!occupied) {
        return hit;
    }
    const int lowestCell = leg.along == Axis::x ? occupied->minCellX : occupied->minCellY;
    const int highestCell = leg.along == Axis::x ? occupied->maxCellX : occupied->maxCellY;
    const int firstCell = cellOf(leg.along, leg.startFace);
    const int reachCell = cellOf(leg.along, leg.startFace + leg.sign * beamReach);
    const int lastCell = leg.sign > 0 ? std::min(reachCell, highestCell) : std::max(reachCell, lowestCell);
    if (leg.sign > 0 ? firstCell > lastCell : firstCell < lastCell) {
        return hit;
    }
    const int step = leg.sign > 0 ? 1 : -1;
    const int acrossFrom = cellOf(leg.across(), leg.acrossCentre - beamWidth / 2);
    const int acrossTo = cellOf(leg.across(), leg.acrossCentre + beamWidth / 2);
    for (int cell = firstCell;; cell += step) {
        for (int acrossCell = acrossFrom; acrossCell <= acrossTo; ++acrossCell) {
            const auto* items = leg.along == Axis::x ? room.spatialIndex.getCellByCellCoords(cell, acrossCell)
                                                     : room.spatialIndex.getCellByCellCoords(acrossCell, cell);
            if (!items) {
                continue;
            }
            for (ItemInPlay* item : *items) {
                if (item == source || item->type == ItemType::lightBeam || !isSolid(*item)) {
                    continue;
                }
                const Box& box = item->state.box;
                if (!leg.acrossOverlaps(box) || !leg.heightOverlaps(box)) {
                    continue;
                }
                const auto distance = leg.distanceTo(box);
                if (distance && *distance < hit.distance) {
                    hit = {item, *distance};
                }
            }
        }
        // Everything in later cells is further than the far edge of this one.
        const double cellEdge = (leg.sign > 0 ? cell + 1 : cell) * spatialCellSize;
        if (cell == lastCell || hit.distance <= std::abs(cellEdge - leg.startFace)) {
            break;
        }
    }
    if (hit.distance > beamReach) {
        return {};
    }
    return hit;
}

/// "awayLeft" swaps x and y; "awayRight" swaps and negates them.
Xyz reflect(const Xyz& direction, Direction orientation) {
    return orientation == Direction::awayLeft ? Xyz{direction.y, direction.x, 0} : Xyz{-direction.y, -direction.x, 0};
}

std::string freshBeamId(const RoomState& room) {
    const std::string prefix(itemIdPrefix(ItemType::lightBeam));
    if (!room.items.contains(prefix)) {
        return prefix;
    }
    for (int n = 1;; ++n) {
        std::string id = prefix + std::to_string(n);
        if (!room.items.contains(id)) {
            return id;
        }
    }
}

/// Walks the lamp's existing chain while the new one is laid, reusing beams in order.
class BeamChain {
public:
    BeamChain(RoomState& room, ItemInPlay& lamp) : room_(room), lamp_(lamp), lampState_(*statePart<LampState>(lamp)) {
        existing_ = room_.items.resolve(lampState_.firstBeam);
    }

    void lay(const Box& box, const Xyz& direction, BeamEnd end) {
        ItemInPlay* beam = existing_;
        if (beam && beam->type == ItemType::lightBeam) {
            auto* state = statePart<LightBeamState>(*beam);
            existing_ = room_.items.resolve(state->next);
            state->end = end;
            std::get<LightBeamConfig>(beam->config).direction = direction;
            setBoxIfChanged(room_, *beam, box);
        } else {
            existing_ = nullptr;
            auto made = newItemInPlay(freshBeamId(room_), ItemType::lightBeam, box);
            made->config = LightBeamConfig{direction, ItemRef::to(lamp_)};
            statePart<LightBeamState>(*made)->end = end;
            beam = &addItemToRoom(room_, std::move(made));
        }
        (last_ ? statePart<LightBeamState>(*last_)->next : lampState_.firstBeam) = ItemRef::to(*beam);
        last_ = beam;
    }

    /// Removes the beams the new chain did not use and closes the chain.
    void finish() {
        while (existing_ && existing_->type == ItemType::lightBeam) {
            ItemInPlay* leftover = existing_;
            existing_ = room_.items.resolve(statePart<LightBeamState>(*leftover)->next);
            removeItemFromRoom(room_, *leftover);
        }
        if (last_) {
            statePart<LightBeamState>(*last_)->next.reset();
        } else {
            lampState_.firstBeam.reset();
        }
    }

private:
    RoomState& room_;
    ItemInPlay& lamp_;
    LampState& lampState_;
    ItemInPlay* existing_ = nullptr;
    ItemInPlay* last_ = nullptr;
};

void traceBeam(const RoomState& room, BeamChain& chain, const ItemInPlay& lamp, const Xyz& lampDirection, double z) {
    const ItemInPlay* source = &lamp;
    Leg leg = legFrom(lamp.state.box, lampDirection, z);
    for (int legs = 0; legs < maxLegsPerBeam; ++legs) {
        const Hit hit = traceLeg(room, leg, source);
        const auto* mirror = hit.item ? statePart<MirrorState>(*hit.item) : nullptr;
        const bool reflected = mirror && leg.fullyCovers(hit.item->state.box);
        const Xyz direction = leg.direction();
        const Xyz turned = reflected ? reflect(direction, mirror->orientation) : Xyz{};
        if (hit.distance > 0) {
            BeamEnd end = BeamEnd::none;
            if (reflected) {
                end =
                    direction.x * turned.y - direction.y * turned.x > 0 ? BeamEnd::reflectLeft : BeamEnd::reflectRight;
            } else if (hit.item) {
                end = BeamEnd::terminus;
            }
            chain.lay(leg.segment(hit.item ? hit.distance : beamReach), direction, end);
        }
        if (!reflected) {
            return;
        }
        source = hit.item;
        leg = legFrom(hit.item->state.box, turned, z);
    }
}

} // namespace

void castLampBeams(RoomState& room, ItemInPlay& lamp) {
    const auto* config = configAs<LampConfig>(lamp);
    const auto* state = statePart<LampState>(lamp);
    assert(config && state && "castLampBeams was given an item that is not a lamp");
    BeamChain chain(room, lamp);
    if (state->activated) {
        const Xyz direction = directionVector(config->direction);
        const int levels = std::max(1, static_cast<int>(config->times.z));
        for (int level = 0; level < levels; ++level) {
            traceBeam(room, chain, lamp, direction, lamp.state.box.z + beamLevelHeight * level + beamLift);
        }
    }
    chain.finish();
}

std::optional<MechanicResult> lampBehaviour(const ItemTick& tick) {
    castLampBeams(tick.room, tick.item);
    return std::nullopt;
}

} // namespace tw
