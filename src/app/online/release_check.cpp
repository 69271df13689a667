// Major-version comparison of the running version and the latest release tag.
#include "app/online/release_check.h"

#include <cctype>

namespace tw {

// Compares the leading numbers of two version texts and words a warning when the released one is
// greater; an equal or lower number, or a text without a readable one, gives none, so "v27.3"
// against "27.0.0" stays quiet.
std::optional<int> majorVersionOf(const std::string& version) {
    size_t at = !version.empty() && version[0] == 'v' ? 1 : 0;
    size_t end = version.find('.', at);
    std::string major = version.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Nine digits at most fit an int, so std::stoi below cannot overflow.
    if (major.empty() || major.size() > 9) {
        return std::nullopt;
    }
    for (char c : major) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
    }
    return std::stoi(major);
}

std::optional<std::string> newerReleaseWarning(const std::string& running, const std::string& latestTag) {
    auto runningMajor = majorVersionOf(running);
    auto latestMajor = majorVersionOf(latestTag);
    if (!runningMajor || !latestMajor || *latestMajor <= *runningMajor) {
        return std::nullopt;
    }
    return "current game version at " + std::to_string(*runningMajor) + " (from \"" + running + "\") but latest is " +
           std::to_string(*latestMajor) + " (from \"" + latestTag + "\")";
}

} // namespace tw
