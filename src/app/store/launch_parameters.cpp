// Reading launch parameters and working out the device type.
#include "app/store/launch_parameters.h"

#include <algorithm>
#include <stdexcept>

namespace tw::store {

// Keeps launch parameters as strings under a fixed set of names and derives the device type from
// them. add() splits its text and passes both halves to set(), which alone checks names and writes
// values_. deviceTypeFor reads the device parameter through get() and matches it against
// deviceTypeName, and layoutDeviceType then narrows the result for screen layout.
void LaunchParameters::add(std::string_view nameEqualsValue) {
    // Only the first '=' splits, so "campaignName=data:a=b" gives the value "data:a=b". Without
    // one, find returns npos and substr takes the whole text as the name.
    const auto equals = nameEqualsValue.find('=');
    const std::string name(nameEqualsValue.substr(0, equals));
    const std::string value(equals == std::string_view::npos ? "" : nameEqualsValue.substr(equals + 1));
    set(name, value);
}

void LaunchParameters::set(const std::string& name, const std::string& value) {
    if (std::find(launchParameterNames.begin(), launchParameterNames.end(), name) == launchParameterNames.end()) {
        // Thrown before values_ is touched, so a refused name leaves the earlier parameters as
        // they were.
        throw std::runtime_error("unknown launch parameter: " + name);
    }
    // A name given twice keeps the last value.
    values_[name] = value;
}

std::optional<std::string> LaunchParameters::get(std::string_view name) const {
    const auto found = values_.find(std::string(name));
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool LaunchParameters::campaignFromData() const {
    const auto name = get("campaignName");
    return name && name->starts_with("data:");
}

std::string_view deviceTypeName(DeviceType type) {
    switch (type) {
    case DeviceType::desktop:
        return "desktop";
    case DeviceType::tablet:
        return "tablet";
    case DeviceType::mobile:
        return "mobile";
    case DeviceType::server:
        return "server";
    }
    return "desktop";
}

DeviceType deviceTypeFor(const LaunchParameters& parameters, bool hasDisplay) {
    if (const auto forced = parameters.get("device")) {
        // A value that matches none of the four names, such as an empty one, is no error: the
        // choice falls back to the display test. A matching name wins even over hasDisplay, so
        // "server" can be forced with a display present.
        for (const auto type : {DeviceType::desktop, DeviceType::tablet, DeviceType::mobile, DeviceType::server}) {
            if (*forced == deviceTypeName(type)) {
                return type;
            }
        }
    }
    return hasDisplay ? DeviceType::desktop : DeviceType::server;
}

render::DeviceType layoutDeviceType(DeviceType type) {
    switch (type) {
    case DeviceType::tablet:
        return render::DeviceType::tablet;
    case DeviceType::mobile:
        return render::DeviceType::mobile;
    default:
        return render::DeviceType::desktop;
    }
}

} // namespace tw::store
