// Moving the focus through a dialog's items with keys: wrapping, skipping hidden and disabled items, paging by
// the visible height, home and end, and the rule for the item focused when a dialog opens.
#pragma once

#include "render/ui/dialog_drawing.h"

#include <optional>
#include <string>
#include <vector>

namespace tw::menus {

enum class NavigationKey { away, towards, pageUp, pageDown, home, end };

/// The item to focus, or nothing when there is nothing to do (no focused item, at most one item to go to, the
/// focused item not on the screen, or the target the focused item itself): the press is then left to others.
/// `visibleHeight` is the height of the scrolling area the focused item is in.
std::optional<std::string> navigate(const std::vector<ui::ItemBox>& items, const std::optional<std::string>& focused,
                                    NavigationKey key, double visibleHeight);

/// The first item on the screen, or the second when the first is the title bar's Back button and there are more.
std::optional<std::string> initialFocus(const std::vector<ui::ItemBox>& items);

} // namespace tw::menus
