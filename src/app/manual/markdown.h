// The markdown dialect of manual pages, scroll texts and dialog texts, parsed into an element tree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class MarkdownKind {
    document,
    paragraph,
    heading,
    rule,
    codeBlock,
    quotation,
    bulletList,
    numberedList,
    listItem,
    text,
    strong,
    emphasis,
    code,
    link,
    image,
};

struct MarkdownNode {
    MarkdownKind kind = MarkdownKind::document;
    /// The text of a text piece, inline code or code block; an image's description.
    std::string text;
    /// A heading's level (1 to 6).
    int level = 0;
    /// A link's address, an image's source, a fenced code block's language.
    std::string target;
    std::vector<MarkdownNode> children;

    bool operator==(const MarkdownNode&) const = default;
};

/// Parses the dialect: headings ("#" to "######", or a line underlined with "===" or "---"), horizontal rules,
/// fenced and indented code, quotations (parsed again as markdown), bulleted and numbered lists (one item per
/// line), paragraphs; inline strong ("**", "__", "~~"), emphasis ("*", "_"), code, links and sprite images;
/// a backslash makes the punctuation after it plain. Never fails: what is not markup is text.
MarkdownNode parseMarkdown(std::string_view text);

/// The name of a kind, for tests and dumps.
std::string_view markdownKindName(MarkdownKind kind);

} // namespace tw
