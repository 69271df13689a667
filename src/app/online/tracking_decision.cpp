// The local-host rules of the tracking decision.
#include "app/online/tracking_decision.h"

#include <algorithm>
#include <cctype>

namespace tw {

namespace {

// Decides whether usage events are sent: a given parameter settles it, and without one the host
// name is tested for the forms of a local address. The tests look at the text alone, without a
// name lookup; most are prefixes, and the 172 block needs its second number read.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool isPrivate172(const std::string& host) {
    if (!startsWith(host, "172.")) {
        return false;
    }
    size_t end = host.find('.', 4);
    std::string second = host.substr(4, end == std::string::npos ? std::string::npos : end - 4);
    // At most three characters, all digits: std::stoi can then neither throw nor overflow.
    if (second.empty() || second.size() > 3 ||
        !std::all_of(second.begin(), second.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return false;
    }
    int number = std::stoi(second);
    return number >= 16 && number <= 31;
}

bool isLocalHost(const std::string& hostName) {
    if (hostName == "localhost" || hostName == "::1" || hostName == "[::1]" ||
        (hostName.size() >= 6 && hostName.compare(hostName.size() - 6, 6, ".local") == 0)) {
        return true;
    }
    std::string bare = hostName;
    // Without its brackets "[fe80::1]" matches the prefixes below.
    if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') {
        bare = bare.substr(1, bare.size() - 2);
    }
    std::string lower = bare;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* prefix : {"fe80:", "fc00:", "fd00:", "127.", "192.168.", "10."}) {
        if (startsWith(lower, prefix)) {
            return true;
        }
    }
    return isPrivate172(bare);
}

} // namespace

bool trackingEnabled(const std::optional<std::string>& trackParameter, const std::string& hostName) {
    if (trackParameter) {
        return *trackParameter == "1";
    }
    return !isLocalHost(hostName);
}

} // namespace tw
