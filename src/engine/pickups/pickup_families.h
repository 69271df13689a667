// The pickup families collectPickup hands out to, one file each.
#pragma once

#include "world_state/room_state.h"

#include <optional>
#include <string>
#include <vector>

namespace tw {

struct Simulation;

using TextLines = std::vector<std::string>;

/// Hooter, doughnuts, bag, shield, fast steps, big jumps and extra lives: the character's record gains the
/// ability. Returns the floating text, or none when the character has no record that takes this gift.
std::optional<TextLines> giveAbility(PickupGives gives, ItemInPlay& character);

/// Tells the store to show the scroll's manual page or inline text.
void readScroll(Simulation& sim, const ItemInPlay& scroll);

/// Tells the store the crown's planet is liberated. Returns the floating text.
TextLines collectCrown(Simulation& sim, const ItemInPlay& crown);

/// Saves a reincarnation point without the fish in it, then leaves the "saved" text in the room. Fails when
/// the character is in no room.
void eatReincarnationFish(Simulation& sim, RoomState& room, const ItemInPlay& fish, const ItemInPlay& character);

} // namespace tw
