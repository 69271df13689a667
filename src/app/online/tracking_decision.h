// Whether usage events may leave the machine.
#pragma once

#include <optional>
#include <string>

namespace tw {

/// The launch parameter `track` decides when given (on exactly for "1"); otherwise tracking is on unless
/// `hostName` (where the program was started from) is local: localhost, *.local, loopback, link-local or
/// private addresses. The desktop program runs on the local machine, so without `track=1` it stays off.
bool trackingEnabled(const std::optional<std::string>& trackParameter, const std::string& hostName);

} // namespace tw
