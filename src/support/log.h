// The console warnings of the simulation and the world model, through one replaceable sink.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tw::log {

/// Receives one warning, without a line end.
using WarningSink = std::function<void(std::string_view message)>;

/// A warning that lets play go on (a teleporter without a destination, an item leaving the world). By default it
/// goes to the console's standard error, one line each.
void warning(std::string_view message);

/// Replaces where warnings go and returns the previous sink; an empty sink restores the console. Set it before
/// any thread that may warn starts: the sink is read without a lock.
WarningSink setWarningSink(WarningSink sink);

} // namespace tw::log
