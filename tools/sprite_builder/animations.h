// The animations of a sheet: item and room-structure ones from their list file, playable ones from `playable`.
#pragma once

#include "render/sprites/frame_table.h"
#include "support/json_text.h"

#include <map>
#include <string>
#include <string_view>

namespace tw::art {

using AnimationMap = std::map<std::string, sprites::Animation, std::less<>>;

/// Parses lines "<id> <speed> <frame pattern>..." (speed a decimal or a fraction such as 3/16).
AnimationMap parseAnimationList(std::string_view text);

/// Walking, idle, fade-out, shine and controls-dialog animations of both heroes, built from the option's
/// `playable` record.
AnimationMap playableAnimations(const Json& playable);

} // namespace tw::art
