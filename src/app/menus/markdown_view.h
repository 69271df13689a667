// Markdown drawn as dialog blocks: paragraphs, headings, quotations, lists, rules, code, sprites and links.
#pragma once

#include "app/manual/markdown.h"
#include "render/ui/dialog_content.h"
#include "render/ui/ui_colours.h"

#include <optional>
#include <vector>

namespace tw::menus {

struct MarkdownColours {
    ui::Rgb text = 0xffffff;
    /// The hosting dialog's overrides; the dialect's own colours otherwise.
    std::optional<ui::Rgb> strong;
    std::optional<ui::Rgb> emphasis;
};

/// The document as blocks in the theme's colours. Sprite images become rows of sprites (a texture that does not
/// exist shows nothing); links are followed by a list of them, each opening its address when selected.
std::vector<ui::Block> markdownBlocks(const MarkdownNode& document, const MarkdownColours& colours, ui::Theme theme);

/// The sprite an image's source names ("texture-" or "texture-animated-" + id, dots written as underscores,
/// among layout flags separated by "?" and "&"); none when it names no texture.
std::optional<ui::SpriteSpec> spriteOfImageSource(std::string_view source);

} // namespace tw::menus
