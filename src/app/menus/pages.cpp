// The editor and not-found pages: a white dialog over the loading border with the two characters down its sides.
#include "app/menus/pages.h"

#include "app/menus/dialog_parts.h"
#include "app/menus/menu_links.h"

namespace tw::menus {

using ui::Themed;

// Turns a page path into one of three pages and builds the dialog for a page that is not the game.
// A path is matched whole after at most one leading slash is dropped, so "/editor" gives the
// editor page and "/editor/" gives not found. pageContent sets the frame and colours first, then
// appends the text blocks, and puts the Back menu last.
Page pageForPath(std::string_view path) {
    if (path.starts_with("/")) {
        path.remove_prefix(1);
    }
    if (path.empty()) {
        return Page::game;
    }
    return path == "editor" ? Page::editor : Page::notFound;
}

namespace {

// Every facing of a character, standing still or walking.
std::vector<ui::SpriteSpec> facings(const std::string& character, bool walking) {
    std::vector<ui::SpriteSpec> sprites;
    for (int d = 0; d < 8; ++d) {
        // The names run from "tibbit.standing.d0" to "tibbit.standing.d7", or the same with
        // "walking"; one flag picks both the name and the animation, so the two cannot disagree.
        ui::SpriteSpec sprite{character + (walking ? ".walking.d" : ".standing.d") + std::to_string(d)};
        sprite.animated = walking;
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

} // namespace

ui::DialogContent pageContent(Page page, ui::Theme theme, std::function<void()> leave) {
    ui::DialogContent content;
    content.id = page == Page::editor ? "editorPage" : "notFoundPage";
    content.frame = ui::FrameKind::standardFullHeight;
    content.loadingBorder = true;
    content.clickGoesBack = true;
    content.borderGoesBack = true;
    content.background = Themed{"white", "zxWhite", "quinceCool1"}.in(theme);
    content.text = Themed{"metallicBlueHalfbrite", "zxBlue", "quinceCool3"}.in(theme);
    content.focused = Themed{"metallicBlue", "zxGreen", "quinceCool4"}.in(theme);
    content.centreVertically = true;
    // The characters walk beside the not-found text and stand still beside the editor text.
    const bool walking = page == Page::notFound;
    content.sideColumns = ui::SideColumns{facings("tibbit", walking), facings("wendle", walking), 28};
    // Taken only now because textColours is given the content, whose colours must already be set.
    const ui::TextColours colours = textColours(content, theme);
    const auto centred = [&](std::string_view text) {
        // Single-spaced, so that the editor page's words fit the emulated ZX screen.
        ui::TextBlock block = markdownBlock(text, colours, ui::LineStyle::single);
        block.centred = true;
        content.blocks.push_back(std::move(block));
    };
    if (page == Page::editor) {
        const std::string& tracker = menuLinks().issueTracker;
        centred("## This is not the editor");
        centred("If you\u2019re seeing this, you got routed wrong somehow");
        centred("Maybe the web manifest is getting in the way and redirected to the game\u2019s client-side routing.");
        centred("The level editor is not part of this program.");
        // Without a tracker link the sentence ends in a full stop; with one, a colon and the link
        // follow.
        centred("Tell us on the issue tracker" + (tracker.empty() ? std::string(".") : ": " + tracker));
    } else {
        // Built by hand because centred always uses single line style, and this heading is double
        // height.
        ui::TextBlock heading = markdownBlock("404 Not found", colours, ui::LineStyle::doubleHeight);
        heading.centred = true;
        content.blocks.push_back(std::move(heading));
        centred("whatever you\u2019re looking for, it ain\u2019t here");
    }
    ui::MenuList back;
    back.hidden = true;
    back.items.push_back(menuItem("back", "Back", std::move(leave)));
    content.blocks.push_back(std::move(back));
    return content;
}

} // namespace tw::menus
