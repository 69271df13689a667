// Turning the markdown element tree into the dialog blocks the framework lays out. The framework has no text
// flowing around pictures, so sprites stand in rows of their own where they appear, and a paragraph's links
// follow it as selectable items, the way a keyboard or controller reaches them.
#include "app/menus/markdown_view.h"

#include <algorithm>

namespace tw::menus {

namespace {

// Walks a markdown tree and writes it out as a flat list of dialog blocks. markdownBlocks settles
// the colours first, then BlockWriter goes through the block-level nodes and hands their inline
// content to InlineSpans, which collects text, links and sprites in separate lists. BlockWriter
// turns these into a sprite row, a text block and a menu of links, in that order. Spacing is added
// as blocks are written, and the space left at the end is removed. Both classes keep only a
// reference to the palette, so it has to outlive them.
constexpr double blockSpace = 8;

struct Palette {
    ui::Rgb text;
    ui::Rgb heading;
    ui::Rgb quotation;
    ui::Rgb bullet;
    ui::Rgb strong;
    ui::Rgb emphasis;
    ui::Rgb linkText;
    ui::Rgb linkBackground;
    ui::Rgb rule;
    ui::Rgb codeBackground;
    ui::Rgb codeText;
};

// Strong and emphasis take the hosting dialog's colour if it set one and the theme's otherwise.
// The plain text colour comes straight from the caller, whatever the theme.
Palette paletteFor(const MarkdownColours& colours, ui::Theme theme) {
    auto in = [theme](ui::Themed themed) { return themed.in(theme); };
    Palette palette;
    palette.text = colours.text;
    palette.heading = in({"metallicBlue", "zxBlue", "quinceCool3"});
    palette.quotation = in({"moss", "zxBlue", "quinceCool2"});
    palette.bullet = in({"metallicBlue", "zxYellow", "quinceWarm3"});
    palette.strong = colours.strong.value_or(in({"midRed", "zxRed", "quincePink2"}));
    palette.emphasis = colours.emphasis.value_or(in({"moss", "zxBlue", "quinceCool2"}));
    palette.linkText = in({"white", "zxWhite", "quinceWarm1"});
    palette.linkBackground = in({"metallicBlue", "zxBlue", "quinceCool3"});
    palette.rule = in({"metallicBlue", "zxWhite", "quinceCool3"});
    palette.codeBackground = in({"shadow", "zxBlack", "quinceGrey3"});
    palette.codeText = in({"white", "zxWhite", "quinceWarm1"});
    return palette;
}

struct Link {
    std::string text;
    std::string address;
};

/// Spans of inline content, collecting the links and the sprites met on the way.
class InlineSpans {
public:
    explicit InlineSpans(const Palette& palette) : palette_(palette) {}

    // The colour is handed down the tree, and the innermost strong or emphasis wins: emphasis
    // inside strong is drawn in the emphasis colour. An empty colour stays empty, so the span
    // carries none of its own.
    void add(const MarkdownNode& node, std::optional<ui::Rgb> colour) {
        switch (node.kind) {
        case MarkdownKind::text:
        case MarkdownKind::code:
            spans.push_back({node.text, colour, std::nullopt});
            break;
        case MarkdownKind::strong:
            addChildren(node, palette_.strong);
            break;
        case MarkdownKind::emphasis:
            addChildren(node, palette_.emphasis);
            break;
        case MarkdownKind::link: {
            // A link's children go to a collector of their own, so that just their spans get the
            // link background and their texts can be joined into one label for the list of links.
            InlineSpans inner(palette_);
            inner.addChildren(node, palette_.linkText);
            std::string text;
            for (auto& span : inner.spans) {
                // The text has to be read before the span is moved away below.
                text += span.text;
                span.background = palette_.linkBackground;
                spans.push_back(std::move(span));
            }
            links.push_back({text, node.target});
            break;
        }
        case MarkdownKind::image:
            // A source that names no texture adds nothing, neither a sprite nor a text in its
            // place.
            if (auto sprite = spriteOfImageSource(node.target)) {
                sprites.push_back(*sprite);
            }
            break;
        default:
            // Other kinds are looked through: their children are added in the colour that was
            // handed in.
            addChildren(node, colour);
            break;
        }
    }

    void addChildren(const MarkdownNode& node, std::optional<ui::Rgb> colour) {
        for (const auto& child : node.children) {
            add(child, colour);
        }
    }

    // Spaces alone do not count as text, so a paragraph holding a sprite and a blank gives no
    // empty text block. The "> " and bullet prefixes do count.
    bool hasText() const {
        return std::any_of(spans.begin(), spans.end(),
                           [](const ui::Span& span) { return span.text.find_first_not_of(" ") != std::string::npos; });
    }

    std::vector<ui::Span> spans;
    std::vector<Link> links;
    std::vector<ui::SpriteSpec> sprites;

private:
    const Palette& palette_;
};

class BlockWriter {
public:
    explicit BlockWriter(const Palette& palette) : palette_(palette) {}

    void document(const MarkdownNode& document) {
        for (const auto& node : document.children) {
            block(node);
        }
        // Blocks leave their gap behind them, so the last one would otherwise end the dialog with
        // empty space.
        while (!blocks.empty() && std::holds_alternative<ui::Gap>(blocks.back())) {
            blocks.pop_back();
        }
    }

    std::vector<ui::Block> blocks;

private:
    // Adds no gap at the very start or after another gap. Callers can therefore ask for one both
    // before and after a block without the space doubling.
    void gap() {
        if (!blocks.empty() && !std::holds_alternative<ui::Gap>(blocks.back())) {
            blocks.push_back(ui::Gap{blockSpace});
        }
    }

    /// Sprites first (in a row), then the text, then the links it holds.
    void text(InlineSpans&& content, ui::LineStyle style, std::optional<ui::Rgb> background = std::nullopt) {
        if (!content.sprites.empty()) {
            ui::SpriteRow row;
            // Unlike the heading of the main menu, the row is not centred, so it lines up with the
            // text.
            row.centred = false;
            for (auto& sprite : content.sprites) {
                row.entries.push_back(std::move(sprite));
            }
            blocks.push_back(std::move(row));
            gap();
        }
        if (content.hasText()) {
            ui::TextBlock block;
            block.spans = std::move(content.spans);
            block.style = style;
            block.background = background;
            blocks.push_back(std::move(block));
        }
        if (!content.links.empty()) {
            ui::MenuList list;
            list.leaderBlocks = 1;
            for (const auto& link : content.links) {
                ui::MenuItem item;
                // The id follows from the address: a link to "markdown/help" becomes
                // "link-markdown/help".
                item.id = "link-" + link.address;
                item.label = {{link.text, palette_.linkText, palette_.linkBackground}};
                // The address makes the item work: MenuLayer::select passes it to openUrl.
                item.href = link.address;
                list.items.push_back(std::move(item));
            }
            blocks.push_back(std::move(list));
        }
    }

    InlineSpans spansOf(const MarkdownNode& node, std::optional<ui::Rgb> colour = std::nullopt) {
        InlineSpans content(palette_);
        content.addChildren(node, colour);
        return content;
    }

    void block(const MarkdownNode& node) {
        switch (node.kind) {
        case MarkdownKind::paragraph:
            text(spansOf(node), ui::LineStyle::multi);
            gap();
            break;
        case MarkdownKind::heading:
            // Level 2 is double height, level 3 keeps the normal size and asks for a gap above it,
            // and other levels are written as ordinary text without the heading colour.
            if (node.level == 2) {
                text(spansOf(node, palette_.heading), ui::LineStyle::doubleHeight);
            } else if (node.level == 3) {
                gap();
                text(spansOf(node, palette_.heading), ui::LineStyle::multi);
            } else {
                text(spansOf(node), ui::LineStyle::multi);
            }
            gap();
            break;
        case MarkdownKind::quotation: {
            gap();
            InlineSpans content(palette_);
            content.spans.push_back({"> ", palette_.quotation, std::nullopt});
            // All parts go into the one collector, so the quotation is a single text block and the
            // "> " appears once.
            for (const auto& part : node.children) {
                content.addChildren(part, palette_.quotation);
            }
            text(std::move(content), ui::LineStyle::multi);
            gap();
            break;
        }
        case MarkdownKind::bulletList:
        case MarkdownKind::numberedList:
            // Both kinds of list get the same bullet. An item is a text block of its own, with its
            // sprites before it and its links after it.
            for (const auto& item : node.children) {
                InlineSpans content(palette_);
                content.spans.push_back({"\u2022 ", palette_.bullet, std::nullopt});
                content.addChildren(item, std::nullopt);
                text(std::move(content), ui::LineStyle::multi);
                gap();
            }
            break;
        case MarkdownKind::rule: {
            std::string line;
            for (int i = 0; i < 30; ++i) {
                line += "\u23AF";
            }
            ui::TextBlock bar;
            bar.spans = {{line, palette_.rule, std::nullopt}};
            bar.style = ui::LineStyle::single;
            blocks.push_back(std::move(bar));
            // Half a gap, 4 pixels, pushed directly. A following gap() finds a gap already there
            // and adds nothing, so the space below a rule stays at 4.
            blocks.push_back(ui::Gap{blockSpace / 2});
            break;
        }
        case MarkdownKind::codeBlock: {
            ui::TextBlock code;
            // The code is taken whole from the node's own text; no inline markup is looked for in
            // it.
            code.spans = {{node.text, palette_.codeText, std::nullopt}};
            code.style = ui::LineStyle::multi;
            code.background = palette_.codeBackground;
            blocks.push_back(std::move(code));
            gap();
            break;
        }
        default:
            // At block level a kind not listed above writes nothing.
            break;
        }
    }

    const Palette& palette_;
};

} // namespace

// Splits the source at "?" and "&" and takes the first part that names a texture.
// "small?texture-animated-a_b" skips "small" and gives the id "a.b", animated.
std::optional<ui::SpriteSpec> spriteOfImageSource(std::string_view source) {
    std::optional<ui::SpriteSpec> sprite;
    size_t at = 0;
    // The bound includes the size because a trailing separator leaves at equal to it. The part is
    // then empty, find_first_of finds nothing, and the loop ends. An empty source goes the same
    // way.
    while (at <= source.size()) {
        size_t end = source.find_first_of("?&", at);
        std::string_view token = source.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // Longest prefix first: "texture-animated-a" also starts with "texture-", which would give
        // the id "animated-a". Once a sprite is set, further prefixes and parts are passed over.
        for (std::string_view prefix : {"texture-animated-reversed-", "texture-animated-", "texture-"}) {
            // The size test means that a bare "texture-" names no sprite.
            if (!sprite && token.starts_with(prefix) && token.size() > prefix.size()) {
                ui::SpriteSpec spec;
                spec.id = std::string(token.substr(prefix.size()));
                std::replace(spec.id.begin(), spec.id.end(), '_', '.');
                spec.animated = prefix != "texture-";
                sprite = spec;
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        at = end + 1;
    }
    return sprite;
}

std::vector<ui::Block> markdownBlocks(const MarkdownNode& document, const MarkdownColours& colours, ui::Theme theme) {
    const Palette palette = paletteFor(colours, theme);
    BlockWriter writer(palette);
    writer.document(document);
    // The explicit move is needed because blocks is a member and would be copied otherwise. The
    // blocks hold colour values, so they do not depend on the palette that ends here.
    return std::move(writer.blocks);
}

} // namespace tw::menus
