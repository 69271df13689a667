// Noticing a newer release: the major versions of the running program and of the latest release's tag.
#pragma once

#include <optional>
#include <string>

namespace tw {

inline constexpr const char* runningVersion = "27.0.0";

/// The integer before the first "." (a leading "v" skipped); none when there is no such integer.
std::optional<int> majorVersionOf(const std::string& version);

/// The warning to log when `latestTag`'s major is greater than the running one's; none otherwise.
std::optional<std::string> newerReleaseWarning(const std::string& running, const std::string& latestTag);

} // namespace tw
