// The settings record: fixed defaults under sparse overrides, read by dotted path.
#pragma once

#include "app/store/store_state.h"

#include <string_view>
#include <vector>

namespace tw::store {

/// The full settings record of defaults for a device type.
Json defaultUserSettings(DeviceType deviceType);

/// The effective setting at a dotted path: the override when present and not null, else the default; null when
/// neither has it. Fails with "error getting user setting PATH while settings are ..." keeping the cause.
Json selectUserSetting(const RootState& state, std::string_view path);

/// The override at the path, or null.
Json overrideAt(const Json& overrides, std::string_view path);
/// Writes `value` at the path, making the objects on the way.
void writeOverride(Json& overrides, std::string_view path, Json value);
/// Takes the override at the path out; nothing when there is none.
void removeOverride(Json& overrides, std::string_view path);

/// The emulated resolution names in cycling order.
const std::vector<std::string>& emulatedResolutionNames();
/// The sprite options in cycling order: the debug set only when asked for.
std::vector<Json> spriteOptions(bool includeDebug);

} // namespace tw::store
