// A copy of the saved members of a game state that another thread can turn into JSON while play goes on.
#pragma once

#include "world_state/game_state.h"

#include <memory>

namespace tw::app {

/// The rooms the characters are in, with copies of their items (no spatial index), and the other saved
/// members. A room two characters share stays one room in the copy. Copying items costs a few microseconds
/// for a busy room where writing its JSON costs a millisecond, which is why a save copies first.
std::unique_ptr<GameState> copySavedMembers(const GameState& gameState);

} // namespace tw::app
