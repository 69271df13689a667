// The pages other than the game that a page path leads to: the one saying that this is not the level editor,
// and the not-found page for any other path.
#pragma once

#include "render/ui/dialog_content.h"

#include <functional>
#include <string_view>

namespace tw::menus {

enum class Page { game, editor, notFound };

/// "/" (or nothing) is the game; "/editor" the editor page; anything else is not found. The leading "/" may be
/// left out, as in the launch parameter `page=editor`.
Page pageForPath(std::string_view path);

/// The page as a dialog over everything. It holds only a hidden Back item, which `leave` selects.
ui::DialogContent pageContent(Page page, ui::Theme theme, std::function<void()> leave);

} // namespace tw::menus
