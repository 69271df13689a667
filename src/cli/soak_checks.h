// What the soak checks after every frame of a run: finite boxes inside their rooms, standing records that agree
// on both sides, and a digest of the rooms for telling two runs apart.
#pragma once

#include "world_state/game_state.h"

#include <cstdint>
#include <map>
#include <string>

namespace tw::cli {

/// How far an item may go beyond the boxes its room held when first seen: farther than any jump, push or fall
/// inside a room takes it, nearer than an item that left the room's world for good.
inline constexpr double soakBoundsMargin = 8 * 16;

/// The bounds of each room, by id, fixed when the room is first checked.
class RoomBounds {
public:
    const Box& of(const RoomState& room);

private:
    std::map<std::string, Box> bounds_;
};

/// Throws, naming the room and the item, when a box in a room any character is in is not finite or lies outside
/// the room's bounds, or when an item's standing-on reference and the other item's `stoodOnBy` disagree.
void checkRoomsInPlay(const GameState& gameState, RoomBounds& bounds);

/// FNV-1a over the current character, every character's room id, and the ids and boxes of those rooms' items.
class FrameDigest {
public:
    void add(const GameState& gameState);
    std::uint64_t value() const { return hash_; }

private:
    void bytes(const void* data, std::size_t size);
    std::uint64_t hash_ = 14695981039346656037ull;
};

} // namespace tw::cli
