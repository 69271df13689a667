// Markdown emphasis and word wrapping for dialog text.
#include "render/ui/text_flow.h"

#include "render/text/bitmap_font.h"

namespace tw::ui {

// Turns dialog text into coloured cells, one per character, and wraps them to a width.
// markdownSpans splits the text into spans by emphasis, lineCells expands spans into cells with
// their final colour, and wrapText runs lineCells first and then places its cells word by word.
// Colours are therefore settled before wrapping, and a space dropped at a line's end still uses up
// its step of a colour cycle.
bool isHeading(std::string_view markdownLine) {
    return markdownLine.starts_with("## ");
}

std::vector<Span> markdownSpans(std::string_view text, const TextColours& colours) {
    if (isHeading(text)) {
        text.remove_prefix(3);
    }
    std::vector<Span> spans;
    bool strong = false;
    bool emphasis = false;
    std::string current;
    const auto flush = [&] {
        if (!current.empty()) {
            // Strong wins where both markers are open.
            spans.push_back({current, strong ? colours.strong : emphasis ? colours.emphasis : colours.plain, {}});
            current.clear();
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Tested before the single star, or "**" would toggle emphasis twice. "a **b** c" gives "a
        // " plain, "b" strong and " c" plain; a marker left open colours the rest of the text.
        if (text.compare(i, 2, "**") == 0) {
            flush();
            strong = !strong;
            ++i;
        } else if (text[i] == '*') {
            flush();
            emphasis = !emphasis;
        } else {
            current += text[i];
        }
    }
    flush();
    return spans;
}

int spansLength(const std::vector<Span>& spans) {
    int length = 0;
    for (const Span& span : spans) {
        length += static_cast<int>(render::decodeUtf8(span.text).size());
    }
    return length;
}

TextLine lineCells(const std::vector<Span>& spans, Rgb defaultColour, const std::vector<Rgb>& cyclingColours) {
    TextLine cells;
    std::size_t index = 0;
    for (const Span& span : spans) {
        for (const char32_t code : render::decodeUtf8(span.text)) {
            // Cycling colours override the spans' own, and the index runs on across spans: with
            // three colours the fourth cell takes the first again.
            const Rgb colour = cyclingColours.empty() ? span.colour.value_or(defaultColour)
                                                      : cyclingColours[index % cyclingColours.size()];
            cells.push_back({render::encodeUtf8(code), colour, span.background});
            ++index;
        }
    }
    return cells;
}

std::vector<TextLine> wrapText(const std::vector<Span>& spans, int columns, Rgb defaultColour,
                               const std::vector<Rgb>& cyclingColours) {
    columns = std::max(columns, 1);
    const TextLine cells = lineCells(spans, defaultColour, cyclingColours);
    // Starting with one line keeps lines.back() valid, and empty text comes back as one empty
    // line.
    std::vector<TextLine> lines(1);
    // Cells of the word being read, placed once it ends.
    TextLine word;
    const auto placeWord = [&] {
        if (word.empty()) {
            return;
        }
        // With 5 columns, "ab cde" has 3 cells placed and 3 waiting; 6 exceeds 5, so the space is
        // removed and "cde" starts a new line. An exact fit stays.
        if (!lines.back().empty() && static_cast<int>(lines.back().size() + word.size()) > columns) {
            while (!lines.back().empty() && lines.back().back().glyph == " ") {
                lines.back().pop_back();
            }
            lines.emplace_back();
        }
        for (GlyphCell& cell : word) {
            // Reached only by a word longer than a line: 7 letters at 3 columns become 3, 3 and 1.
            if (static_cast<int>(lines.back().size()) == columns) {
                lines.emplace_back();
            }
            lines.back().push_back(std::move(cell));
        }
        word.clear();
    };
    for (const GlyphCell& cell : cells) {
        if (cell.glyph == "\n") {
            placeWord();
            lines.emplace_back();
        } else if (cell.glyph == " ") {
            placeWord();
            if (static_cast<int>(lines.back().size()) < columns) {
                lines.back().push_back(cell);
            }
        } else {
            word.push_back(cell);
        }
    }
    // The last word has no space or line break after it to place it.
    placeWord();
    return lines;
}

} // namespace tw::ui
