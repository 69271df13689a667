// Dialog text as glyph cells: markdown emphasis into coloured spans, cycling colours, and wrapping at word
// boundaries to a number of columns (every glyph of the font is one column wide).
#pragma once

#include "render/ui/dialog_content.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw::ui {

/// Colours for the markdown the dialogs use: plain text, **strong** and *emphasis*.
struct TextColours {
    Rgb plain = 0xffffff;
    Rgb strong = 0xffffff;
    Rgb emphasis = 0xffffff;
};

/// "**strong**" and "*emphasis*" turned into spans of their colours; a line starting "## " is a heading, which
/// `isHeading` reports (the markers themselves are dropped).
std::vector<Span> markdownSpans(std::string_view text, const TextColours& colours);

struct GlyphCell {
    /// One character, UTF-8.
    std::string glyph;
    Rgb colour = 0xffffff;
    std::optional<Rgb> background;
};

using TextLine = std::vector<GlyphCell>;

/// The spans as lines of at most `columns` cells (at least one), broken after spaces where a word would cross
/// the edge, and at "\n"; a word longer than a line is cut. Spaces that end a wrapped line are dropped.
std::vector<TextLine> wrapText(const std::vector<Span>& spans, int columns, Rgb defaultColour,
                               const std::vector<Rgb>& cyclingColours = {});

/// Cells of one line, never wrapped.
TextLine lineCells(const std::vector<Span>& spans, Rgb defaultColour, const std::vector<Rgb>& cyclingColours = {});

/// The number of characters in the spans.
int spansLength(const std::vector<Span>& spans);

/// "## " at the start of a markdown line.
bool isHeading(std::string_view markdownLine);

} // namespace tw::ui
