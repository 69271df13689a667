// Launch parameters (name=value pairs given at start) and the device type they can force.
#pragma once

#include "render/screen/upscale.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tw::store {

/// The names the program reads; any other is refused.
/// `room` is the cheats' level-select room (the page address's fragment); `page` the page address's path: the
/// developer pages "sprites" and "lut", the "editor" page, and the not-found page for any other.
inline constexpr std::array<std::string_view, 10> launchParameterNames{
    "cheats", "device",       "deployment", "campaignName", "campaignAuthorUserId",
    "track",  "playAsWendle", "scale",      "room",         "page"};

class LaunchParameters {
public:
    /// Adds one "NAME=VALUE" (a bare "NAME" has an empty value). Throws "unknown launch parameter: NAME" for
    /// a name the program does not read.
    void add(std::string_view nameEqualsValue);
    void set(const std::string& name, const std::string& value);

    bool has(std::string_view name) const { return values_.contains(std::string(name)); }
    std::optional<std::string> get(std::string_view name) const;
    const std::map<std::string, std::string>& values() const { return values_; }

    /// `campaignName` begins with "data:": a campaign embedded in the parameter, never saved.
    bool campaignFromData() const;

private:
    std::map<std::string, std::string> values_;
};

enum class DeviceType { desktop, tablet, mobile, server };

std::string_view deviceTypeName(DeviceType type);
/// The launch parameter `device` when it names a device type, else the desktop shell's "desktop"; "server"
/// when there is no display.
DeviceType deviceTypeFor(const LaunchParameters& parameters, bool hasDisplay);
/// Screen layout has no headless case: a server lays out as a desktop.
render::DeviceType layoutDeviceType(DeviceType type);

} // namespace tw::store
