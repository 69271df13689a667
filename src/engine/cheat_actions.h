// What the cheats panel does to a running game: characters summoned into the current room, items made above the
// current character, and lives added or taken.
#pragma once

#include "engine/simulation.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// Moves the character into the controlled character's room by a level-select room change; for
/// `tibbitWendle` both are first moved to "finalroom" (or, in a campaign without it, straight to the room),
/// joined there and then moved. Nothing for a character
/// already there. A character not in the game is not summoned: the returned line says why, for the log.
std::optional<std::string> summonCharacter(Simulation& sim, CharacterName name);

/// The items the panel can make, by the names its buttons show, in their order.
const std::vector<std::string>& summonableItemNames();

/// Makes the named item two blocks above the current character in its room, its id made unique with
/// `serial`. Throws for a name not in summonableItemNames, or when there is no current character.
ItemInPlay& summonItem(Simulation& sim, std::string_view name, int serial);

/// Adds `delta` lives to the current character (to both halves when joined); infinite lives stay infinite and
/// lives never go below zero.
void changeLives(GameState& gameState, double delta);

} // namespace tw
