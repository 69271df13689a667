// The sound ids the game knows, the asset each is loaded from, and the groups they are loaded in.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tw::audio {

enum class LoadGroup { requiredForGameplay, loadForMenus, soundsLoadOnDemand };

/// Every sound id. A string is a sound id exactly when it is in this list.
std::span<const std::string_view> soundIds();
bool isSoundId(std::string_view id);

std::string_view loadGroupName(LoadGroup group);
std::optional<LoadGroup> loadGroupNamed(std::string_view name);
/// The ids of one load group, in the order of `soundIds`. A sound may be in more than one group.
std::vector<std::string_view> soundsInGroup(LoadGroup group);

/// The asset name of a sound: "sound/<id>.opus".
std::string soundAddress(std::string_view id);

} // namespace tw::audio
