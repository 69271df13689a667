// The start-up game selection: resume the last save, start the campaign the launch parameters name, or leave
// the main menu showing.
#pragma once

#include "app/store/store.h"

namespace tw::store {

/// Runs once, after persistence has restored the `savedGames` slice (except for a "data:" campaign, which never
/// waits for or touches saves).
void selectStartupGame(Store& store);

} // namespace tw::store
