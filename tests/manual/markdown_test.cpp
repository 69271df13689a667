// The markdown dialect: snippets against the element trees they must give.
#include "app/manual/markdown.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

/// A compact dump: kind(children) with text in quotes, a heading's level and a target after "@".
std::string dump(const MarkdownNode& node) {
    // The order is fixed as kind, level, target, text, children, and the expected trees rely on
    // it: a link reads link@x(text'outer [inner').
    std::string out(markdownKindName(node.kind));
    // Zero counts as no level, so a paragraph dumps without a number while a second-level heading
    // dumps as heading2.
    if (node.level) {
        out += std::to_string(node.level);
    }
    if (!node.target.empty()) {
        out += "@" + node.target;
    }
    // The text goes in unescaped, so a code block's newline is a real newline in the dump and a
    // quote inside the text would look like the closing one.
    if (!node.text.empty()) {
        out += "'" + node.text + "'";
    }
    // A node without children gets no brackets and ends the recursion; a snippet of blank lines
    // dumps as the bare word document.
    if (!node.children.empty()) {
        out += "(";
        for (size_t i = 0; i < node.children.size(); ++i) {
            out += (i ? " " : "") + dump(node.children[i]);
        }
        out += ")";
    }
    return out;
}

struct Snippet {
    // C++ resolves the escapes first, so the parser gets one backslash for each pair. A hex escape
    // takes in every hex digit after it: \xA0 ends before "kept" only because k is not one.
    const char* markdown;
    const char* tree;
};

// Neighbouring rows pin a rule from both sides: --- directly under text makes a level 1 heading,
// but after a blank line a rule; a single newline joins two lines with a space, but two spaces
// before it start a new paragraph.
TEST(Markdown, SnippetsGiveTheirTrees) {
    for (const auto& [markdown, tree] : std::vector<Snippet>{
             {"Hello *world*", "document(paragraph(text'Hello ' emphasis(text'world')))"},
             {"**a** __b__ ~~c~~",
              "document(paragraph(strong(text'a') text' ' strong(text'b') text' ' strong(text'c')))"},
             {"**bold *both* bold**", "document(paragraph(strong(text'bold ' emphasis(text'both') text' bold')))"},
             {"# One\n## Two *x*\n###### Six\n####### Seven",
              "document(heading1(text'One') heading2(text'Two ' emphasis(text'x')) heading6(text'Six') "
              "paragraph(text'####### Seven'))"},
             {"## Tibbit \nbody", "document(heading2(text'Tibbit ') paragraph(text'body'))"},
             {"Title\n===\nSub\n---\n", "document(heading1(text'Title') heading1(text'Sub'))"},
             {"para\n\n---\nafter", "document(paragraph(text'para') rule paragraph(text'after'))"},
             {"* * *", "document(rule)"},
             {"```lua\nx = *1*\n\ny\n```\nz", "document(codeBlock@lua'x = *1*\n\ny' paragraph(text'z'))"},
             {"    first\n      second\nafter", "document(codeBlock'first\n  second' paragraph(text'after'))"},
             {"> quoted **x**\n> more\n\nout",
              "document(quotation(paragraph(text'quoted ' strong(text'x') text' more ')) paragraph(text' out'))"},
             {"* a\n+ **b** c\n- d", "document(bulletList(listItem(text'a') listItem(strong(text'b') text' c') "
                                     "listItem(text'd')))"},
             {"1. one\n22. two", "document(numberedList(listItem(text'one') listItem(text'two')))"},
             {"text\n* item", "document(paragraph(text'text ') bulletList(listItem(text'item')))"},
             {"a\nb", "document(paragraph(text'a b'))"},
             {"a\n\n\n\nb", "document(paragraph(text'a') paragraph(text'b'))"},
             {"a  \nb", "document(paragraph(text'a') paragraph(text'b'))"},
             {"[our site](https://example.org) and ] plain",
              "document(paragraph(link@https://example.org(text'our site') text' and ] plain'))"},
             {"[outer [inner](x)", "document(paragraph(link@x(text'outer [inner')))"},
             {"[never closed", "document(paragraph(text'[' text'never closed'))"},
             {"![a fish](texture-animated-fish&float-right) swims",
              "document(paragraph(image@texture-animated-fish&float-right'a fish' text' swims'))"},
             {"\\*not emphasis\\* and \\\\*yes*",
              "document(paragraph(text'*not emphasis* and \\' emphasis(text'yes')))"},
             {"`code *x*` done", "document(paragraph(code'code *x*' text' done'))"},
             {"  lots   of  space  ", "document(paragraph(text' lots   of  space '))"},
             {"\xC2\xA0kept", "document(paragraph(text'\xC2\xA0kept'))"},
             {"\n\n\n\n", "document"},
             {"**open bold\n\nnext", "document(paragraph(strong(text'open bold')) paragraph(text'next'))"},
             {"snake_case_name", "document(paragraph(text'snake' emphasis(text'case') text'name'))"},
         }) {
        // The dumps must match to the last space. The snippet is printed because all rows fail at
        // this same line, and a mismatch does not stop the later rows.
        EXPECT_EQ(dump(parseMarkdown(markdown)), tree) << markdown;
    }
}

} // namespace
} // namespace tw
