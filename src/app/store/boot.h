// The start-up game selection: resume the last save, start the campaign the launch parameters name, or leave
// the main menu showing.
#pragma once

#include "app/store/store.h"

#include <iosfwd>

namespace tw::store {

/// Runs once, after persistence has restored the `savedGames` slice (except for a "data:" campaign, which never
/// waits for or touches saves). A save whose progress cannot be read is passed over with one line on the log: a
/// game the launch parameters name then starts new, and the last save's game is not resumed.
void selectStartupGame(Store& store, std::ostream& log);

} // namespace tw::store
