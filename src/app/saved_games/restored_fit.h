// Keeping what storage hands back within the shapes the store and its readers expect, member by member, so a
// damaged or hand-edited value costs only itself and never the slice around it or the start of the game.
#pragma once

#include "app/saved_games/persisted_slices.h"
#include "app/store/store_state.h"

#include <string>
#include <vector>

namespace tw::app {

/// The fastest and slowest game speeds the program ever sets (the cheats' buttons); a stored speed outside
/// them would make a frame's sub-step count overflow.
inline constexpr double lowestGameSpeed = -1;
inline constexpr double highestGameSpeed = 250;

/// The slice's restored members with every part that does not fit taken out; the dotted paths of what was taken
/// out are appended to `notFitting`. Settings fit when each override has the type of the default it overrides
/// (settings the defaults do not know are kept), the key assignment reads back, the emulated resolution is one
/// of the known names and the game speed lies within the program's range; saved games fit when each save is a
/// record and the last locator reads back; sprite-sheet overrides are texts.
Json fitRestoredMembers(PersistedSlice slice, Json members, store::DeviceType deviceType,
                        std::vector<std::string>& notFitting);

} // namespace tw::app
