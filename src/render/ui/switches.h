// The text and colours of the interface's switches: on/off, and multi-value with its staircase labels.
#pragma once

#include "render/ui/dialog_content.h"

#include <string>
#include <vector>

namespace tw::ui {

/// "  ON" or "OFF " in the theme's on or off colours.
Span onOffSwitch(bool on, Theme theme);

/// The label of `index` among `labels`, padded as a staircase so that the text moves right as the value
/// advances, in the colours of its position. An index of -1 (a value not in the list) shows `raw` in midRed on
/// white.
Span multiValueSwitch(const std::vector<std::string>& labels, int index, Theme theme, const std::string& raw = {});

/// The staircase label alone.
std::string staircaseLabel(const std::vector<std::string>& labels, std::size_t index);

/// The sound a switch plays when its value changes while shown: "setting1" / "setting0" for on/off, "setting"
/// and the index modulo 4 for a multi-value switch.
std::string onOffSound(bool on);
std::string multiValueSound(int index);

} // namespace tw::ui
