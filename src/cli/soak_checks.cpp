// The soak's invariants over the rooms in play.
#include "cli/soak_checks.h"

#include "world_state/room_state.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace tw::cli {
namespace {

// Checks the rooms characters are in and folds their contents into a running hash. Both
// checkRoomsInPlay and FrameDigest::add walk the list from roomsInPlay, so a room shared by two
// characters is handled once per frame. The check takes each room's limits from a RoomBounds that
// the caller keeps between frames, and it throws at the first broken rule. The order of rooms and
// items feeds the hash, so it must be the same in two runs being compared.
std::string boxText(const Box& box) {
    return "{" + std::to_string(box.x) + ", " + std::to_string(box.y) + ", " + std::to_string(box.z) + " size " +
           std::to_string(box.xd) + ", " + std::to_string(box.yd) + ", " + std::to_string(box.zd) + "}";
}

bool finite(const Box& box) {
    return std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(box.z) && std::isfinite(box.xd) &&
           std::isfinite(box.yd) && std::isfinite(box.zd);
}

bool inside(const Box& box, const Box& bounds) {
    return box.x >= bounds.x && box.y >= bounds.y && box.z >= bounds.z && box.x + box.xd <= bounds.x + bounds.xd &&
           box.y + box.yd <= bounds.y + bounds.yd && box.z + box.zd <= bounds.z + bounds.zd;
}

/// The distinct rooms the characters are in.
std::vector<const RoomState*> roomsInPlay(const GameState& gameState) {
    std::vector<const RoomState*> rooms;
    for (const auto& room : gameState.characterRooms) {
        // The linear search keeps the rooms in the order of characterRooms. Sorting by pointer
        // would give an order that can change between runs, and so would the digest.
        if (room && std::find(rooms.begin(), rooms.end(), room.get()) == rooms.end()) {
            rooms.push_back(room.get());
        }
    }
    return rooms;
}

void checkStanding(const RoomState& room, const ItemInPlay& item) {
    if (item.state.free && item.state.free->standingOn) {
        const ItemRef& standingOn = item.state.free->standingOn;
        const std::string belowId(refName(item, standingOn));
        const ItemInPlay* below = room.items.resolve(standingOn);
        if (!below) {
            throw std::runtime_error("item " + item.id + " stands on " + belowId + ", which is not in the room");
        }
        if (!below->state.stoodOnBy.contains(item)) {
            throw std::runtime_error("item " + item.id + " stands on " + belowId + ", which does not list it");
        }
    }
    // The opposite direction finds what the first half cannot: an entry left behind after the
    // other item moved off, since that item no longer points here.
    for (const ItemRef& ref : item.state.stoodOnBy) {
        const ItemInPlay* above = room.items.resolve(ref);
        if (!above || !above->state.free || !above->state.free->standingOn.refersTo(item)) {
            throw std::runtime_error("item " + item.id + " lists " + std::string(refName(item, ref)) +
                                     " standing on it, which does not");
        }
    }
}

} // namespace

const Box& RoomBounds::of(const RoomState& room) {
    const auto found = bounds_.find(room.id);
    if (found != bounds_.end()) {
        return found->second;
    }
    // The origin and the room's height are included from the start, so a room without items still
    // gets a usable box.
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = room.height * blockSize.z;
    for (const auto& item : room.items) {
        const Box& box = item->state.box;
        // An infinite box would stretch the bounds without limit. It is skipped here because
        // checkRoomsInPlay throws on it itself.
        if (!finite(box)) {
            continue;
        }
        x0 = std::min(x0, box.x);
        y0 = std::min(y0, box.y);
        z0 = std::min(z0, box.z);
        x1 = std::max(x1, box.x + box.xd);
        y1 = std::max(y1, box.y + box.yd);
        z1 = std::max(z1, box.z + box.zd);
    }
    const double m = soakBoundsMargin;
    // Turns corners into position and size with the margin on both sides: x from 0 to 160 with a
    // margin of 128 gives x -128 and size 416, so the far edge is 288.
    return bounds_.emplace(room.id, Box{x0 - m, y0 - m, z0 - m, x1 - x0 + 2 * m, y1 - y0 + 2 * m, z1 - z0 + 2 * m})
        .first->second;
}

void checkRoomsInPlay(const GameState& gameState, RoomBounds& bounds) {
    for (const RoomState* room : roomsInPlay(gameState)) {
        const Box& roomBounds = bounds.of(*room);
        for (const auto& item : room->items) {
            const Box& box = item->state.box;
            // Must come before the bounds test: NaN fails every comparison, so it would otherwise
            // be reported as having left the room.
            if (!finite(box)) {
                throw std::runtime_error("room " + room->id + ": item " + item->id + " has a box that is not finite " +
                                         boxText(box));
            }
            if (!inside(box, roomBounds)) {
                throw std::runtime_error("room " + room->id + ": item " + item->id + " at " + boxText(box) +
                                         " left the room's bounds " + boxText(roomBounds));
            }
            checkStanding(*room, *item);
        }
    }
}

void FrameDigest::bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash_ = (hash_ ^ p[i]) * 1099511628211ull;
    }
}

void FrameDigest::add(const GameState& gameState) {
    bytes(&gameState.currentCharacterName, sizeof gameState.currentCharacterName);
    for (const RoomState* room : roomsInPlay(gameState)) {
        bytes(room->id.data(), room->id.size());
        bytes(&room->roomTime, sizeof room->roomTime);
        for (const auto& item : room->items) {
            bytes(item->id.data(), item->id.size());
            const Box& box = item->state.box;
            // Doubles are hashed bit for bit with no tolerance, so a difference in the last bit
            // changes the digest.
            for (double v : {box.x, box.y, box.z, box.xd, box.yd, box.zd}) {
                bytes(&v, sizeof v);
            }
        }
    }
}

} // namespace tw::cli
