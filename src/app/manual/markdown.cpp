// The dialect's parser: one pass with one tokenizer, as the pages were written for. Written here rather than
// on cmark or md4c because the dialect is not CommonMark: "~~" is strong, every list line is an item, a line
// ending in two spaces ends a paragraph, quotations are parsed again whole, and a sprite image is a token
// list. A CommonMark parser would need as much code to undo its own rules.
#include "app/manual/markdown.h"

#include <algorithm>
#include <cctype>

namespace tw {

namespace {

// A page becomes a tree of nodes in one walk from left to right. At each position token() tries
// the constructs in a fixed order; a character none of them takes goes to pending_, which
// flushText turns into a text node before another node is added, so source order is kept. stack_
// holds the elements still open, the document at the bottom and the innermost last, and closeTo
// moves finished ones into their parents. Quotations, list items and headings hand their text to a
// nested Parser and adopt its children.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isAsciiPunctuation(char c) {
    // The lower bound rejects bytes of multi-byte characters where char is signed, so a backslash
    // before such a character stays as text.
    return c > 0 && c < 127 && std::ispunct(static_cast<unsigned char>(c));
}

/// White space runs at the ends become one space; line breaks inside become spaces. A no-break space is not
/// white space here.
std::string collapseEnds(std::string_view text) {
    size_t first = 0;
    while (first < text.size() && isBlank(text[first])) {
        ++first;
    }
    // Text that is blank throughout becomes exactly one space, the form isWhiteSpaceText looks
    // for. Past this point a non-blank character exists, so the backward loop needs no bounds
    // check.
    if (first == text.size()) {
        return " ";
    }
    size_t last = text.size();
    while (isBlank(text[last - 1])) {
        --last;
    }
    std::string middle(text.substr(first, last - first));
    std::replace(middle.begin(), middle.end(), '\n', ' ');
    // Line feeds have already become spaces, so dropping '\r' turns "a\r\nb" into "a b" with a
    // single space.
    middle.erase(std::remove(middle.begin(), middle.end(), '\r'), middle.end());
    return (first > 0 ? " " : "") + middle + (last < text.size() ? " " : "");
}

bool isWhiteSpaceText(const MarkdownNode& node) {
    return node.kind == MarkdownKind::text && node.text == " ";
}

// The text is a view into the parser's source, without its line break, and is valid only as long
// as that source.
struct Line {
    std::string_view text;
    size_t end; ///< Position after the line's line break (or the text's end).
};

// Serves for one parse: parse() moves the root node out of the stack. The source is only viewed,
// so its owner must outlive the parser. Until parse() returns, the bottom of stack_ is the
// document.
class Parser {
public:
    explicit Parser(std::string_view source) : source_(source) { stack_.push_back({MarkdownKind::document}); }

    MarkdownNode parse() {
        while (pos_ < source_.size()) {
            // Each turn moves pos_ forward, either past a whole token or by one character, which
            // is what ends the loop.
            if (!token()) {
                pending_ += source_[pos_++];
            }
        }
        // Flushing comes before closing so that the last text lands in the innermost element still
        // open.
        flushText();
        closeTo(1);
        return std::move(stack_.front());
    }

private:
    // ---- the tree under construction ----

    void flushText() {
        if (pending_.empty()) {
            return;
        }
        std::string text = collapseEnds(pending_);
        pending_.clear();
        // With only the document open, blank text is just the gap between blocks; appending it
        // would start a paragraph.
        if (text == " " && stack_.size() == 1) {
            return;
        }
        appendInline({MarkdownKind::text, text});
    }

    void ensureParagraph() {
        // Paragraphs are opened on demand by the first inline node, so inline nodes do not become
        // direct children of the document.
        if (stack_.size() == 1) {
            stack_.push_back({MarkdownKind::paragraph});
        }
    }

    void appendInline(MarkdownNode node) {
        ensureParagraph();
        stack_.back().children.push_back(std::move(node));
    }

    void open(MarkdownKind kind) {
        ensureParagraph();
        stack_.push_back({kind});
    }

    /// Closes elements until `depth` remain. A link that never got its address stays its text, after a "[".
    void closeTo(size_t depth) {
        // `depth` must be at least 1, as each closed node needs a parent left on the stack.
        while (stack_.size() > depth) {
            MarkdownNode node = std::move(stack_.back());
            stack_.pop_back();
            auto& parent = stack_.back().children;
            // Finished links are taken off the stack by linkClose, so one met here has no address.
            // "[see *this*" ends as the text "[", the text "see " and the emphasis node, all in
            // the parent.
            if (node.kind == MarkdownKind::link) {
                parent.push_back({MarkdownKind::text, "["});
                std::move(node.children.begin(), node.children.end(), std::back_inserter(parent));
                continue;
            }
            bool empty = std::all_of(node.children.begin(), node.children.end(), isWhiteSpaceText);
            // An empty paragraph is dropped too, since all_of is true for no children.
            if (node.kind == MarkdownKind::paragraph && empty) {
                continue;
            }
            parent.push_back(std::move(node));
        }
    }

    void toggle(MarkdownKind kind) {
        flushText();
        // The search runs from the innermost element outwards and stops short of the document. In
        // "**a *b** c" the second "**" finds the strong below the open emphasis, closes the
        // emphasis into it, then closes the strong; the emphasis is not opened again for " c".
        for (size_t depth = stack_.size(); depth-- > 1;) {
            if (stack_[depth].kind == kind) {
                closeTo(depth + 1);
                MarkdownNode node = std::move(stack_.back());
                stack_.pop_back();
                stack_.back().children.push_back(std::move(node));
                return;
            }
        }
        open(kind);
    }

    void block(MarkdownNode node) {
        // Pending text and open inline elements belong to the paragraph before, so they are
        // finished before the block joins the document's children.
        flushText();
        closeTo(1);
        stack_.front().children.push_back(std::move(node));
    }

    // ---- reading the source ----

    bool atLineStart() const { return pos_ == 0 || source_[pos_ - 1] == '\n'; }

    Line lineAt(size_t at) const {
        size_t end = source_.find('\n', at);
        if (end == std::string_view::npos) {
            return {source_.substr(at), source_.size()};
        }
        std::string_view text = source_.substr(at, end - at);
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        return {text, end + 1};
    }

    /// At a line start: the text begins here, or the line before is empty.
    bool followsEmptyLine() const { return pos_ <= 1 || source_[pos_ - 2] == '\n'; }

    static std::string_view trimRight(std::string_view text) {
        while (!text.empty() && isBlank(text.back())) {
            text.remove_suffix(1);
        }
        return text;
    }

    static bool isRun(std::string_view text, char c, size_t minimum) {
        text = trimRight(text);
        return text.size() >= minimum && std::all_of(text.begin(), text.end(), [c](char x) { return x == c; });
    }

    static bool isStarRule(std::string_view text) {
        text = trimRight(text);
        // After trimming, the text must end in a star, and stars sit at even indexes, so the
        // length is odd; 5 is "* * *", the shortest rule.
        if (text.size() < 5 || text.size() % 2 == 0) {
            return false;
        }
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != (i % 2 == 0 ? '*' : ' ')) {
                return false;
            }
        }
        return true;
    }

    /// The marker's length when `line` is a list item of that kind ("* ", "- ", "+ ", "12. "), else 0.
    static size_t listMarker(std::string_view line, bool numbered) {
        size_t at = 0;
        if (numbered) {
            while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) {
                ++at;
            }
            // At least one digit and then a full stop are required; the number itself is not kept.
            if (at == 0 || at >= line.size() || line[at] != '.') {
                return 0;
            }
            ++at;
        } else if (line.empty() || (line[0] != '*' && line[0] != '+' && line[0] != '-')) {
            return 0;
        } else {
            at = 1;
        }
        // The white space counts as part of the marker, so "12. x" gives 4 and the item's text
        // starts at "x", while "-5" gives 0.
        return at < line.size() && (line[at] == ' ' || line[at] == '\t') ? at + 1 : 0;
    }

    static bool isQuoteLine(std::string_view line) {
        return line.size() >= 2 && line[0] == '>' && (line[1] == ' ' || line[1] == '\t');
    }

    static bool isIndented(std::string_view line) {
        return !line.empty() && (line[0] == '\t' || line.starts_with("   "));
    }

    // ---- tokens, in the order they are tried ----

    bool token() {
        char c = source_[pos_];
        // Escapes are tried first: in "\*" the star goes straight to pending_ and is passed over,
        // so no later token can read it as a marker.
        if (c == '\\' && pos_ + 1 < source_.size() && isAsciiPunctuation(source_[pos_ + 1])) {
            pending_ += source_[pos_ + 1];
            pos_ += 2;
            return true;
        }
        // The rule has to be tried before the list, because "* * *" also begins with a valid
        // bullet marker.
        if (atLineStart() && (rule() || fencedCode() || indentedCode() || quotation() || list())) {
            return true;
        }
        if (image() || linkOpen() || linkClose()) {
            return true;
        }
        // Headings come after links, so a line starting with "[" opens a link even when
        // underlined, unless a link is already open. They come before emphasis, so "**Bag**" over
        // "===" is a heading with strong text in it.
        if (atLineStart() && (underlinedHeading() || hashHeading())) {
            return true;
        }
        return inlineCode() || lineBreak() || emphasisMarker();
    }

    bool rule() {
        Line line = lineAt(pos_);
        // A dash rule needs an empty line above, since dashes right below text are a heading's
        // underline. A star rule has no such double meaning and may follow text directly.
        if (!(followsEmptyLine() && isRun(line.text, '-', 3)) && !isStarRule(line.text)) {
            return false;
        }
        block({MarkdownKind::rule});
        pos_ = line.end;
        return true;
    }

    bool fencedCode() {
        Line opening = lineAt(pos_);
        if (!opening.text.starts_with("```")) {
            return false;
        }
        std::string_view language = trimRight(opening.text.substr(3));
        // White space or a backtick after the opening marks means this is no fence, and the line
        // is left to the later tokens.
        if (language.find_first_of(" \t`") != std::string_view::npos) {
            return false;
        }
        std::string code;
        size_t at = opening.end;
        // Without a closing line the code runs to the end of the source.
        while (at < source_.size()) {
            Line line = lineAt(at);
            at = line.end;
            if (trimRight(line.text) == "```") {
                break;
            }
            code += std::string(line.text) + "\n";
        }
        // Each line was added with a break, and the last one is dropped. An empty fence has none,
        // and pop_back on an empty string is undefined.
        if (!code.empty()) {
            code.pop_back();
        }
        block({MarkdownKind::codeBlock, code, 0, std::string(language)});
        pos_ = at;
        return true;
    }

    bool indentedCode() {
        Line first = lineAt(pos_);
        if (!isIndented(first.text)) {
            return false;
        }
        // The first line's indent is the most that is stripped from each line: with 4 there, a
        // line indented by 6 keeps 2 spaces and one indented by 3 loses all 3.
        size_t indent = 0;
        while (indent < first.text.size() && (first.text[indent] == ' ' || first.text[indent] == '\t')) {
            ++indent;
        }
        std::string code;
        size_t at = pos_;
        while (at < source_.size()) {
            Line line = lineAt(at);
            // An empty line is not indented, so it ends the block.
            if (!isIndented(line.text)) {
                break;
            }
            size_t strip = 0;
            while (strip < indent && strip < line.text.size() &&
                   (line.text[strip] == ' ' || line.text[strip] == '\t')) {
                ++strip;
            }
            code += std::string(line.text.substr(strip)) + "\n";
            at = line.end;
        }
        // No check for empty code is needed: the first line passed isIndented, so at least one
        // line break was added.
        code.pop_back();
        block({MarkdownKind::codeBlock, code});
        pos_ = at;
        return true;
    }

    bool quotation() {
        if (!isQuoteLine(lineAt(pos_).text)) {
            return false;
        }
        std::string inner;
        size_t at = pos_;
        while (at < source_.size()) {
            Line line = lineAt(at);
            if (!isQuoteLine(line.text)) {
                break;
            }
            inner += std::string(line.text.substr(2)) + "\n";
            at = line.end;
        }
        MarkdownNode quote{MarkdownKind::quotation};
        // The nested parser sees the lines without their markers, so "> > a" becomes a quotation
        // within a quotation. `inner` has to live until parse() returns, as the parser only views
        // it.
        quote.children = Parser(inner).parse().children;
        block(std::move(quote));
        pos_ = at;
        return true;
    }

    bool list() {
        Line first = lineAt(pos_);
        bool numbered = listMarker(first.text, true) > 0;
        if (!numbered && listMarker(first.text, false) == 0) {
            return false;
        }
        MarkdownNode list{numbered ? MarkdownKind::numberedList : MarkdownKind::bulletList};
        size_t at = pos_;
        while (at < source_.size()) {
            Line line = lineAt(at);
            // Only the kind set by the first line continues the list, so "- b" below "1. a" ends
            // the numbered list and starts a bullet list.
            size_t marker = listMarker(line.text, numbered);
            if (marker == 0) {
                break;
            }
            MarkdownNode item{MarkdownKind::listItem};
            item.children = parseInline(line.text.substr(marker));
            list.children.push_back(std::move(item));
            at = line.end;
        }
        block(std::move(list));
        pos_ = at;
        return true;
    }

    bool image() {
        if (!source_.substr(pos_).starts_with("![")) {
            return false;
        }
        size_t close = source_.find(']', pos_ + 2);
        // "(" must follow the "]" directly. Otherwise the "!" becomes plain text and the "[" is
        // tried as a link on the next turn.
        if (close == std::string_view::npos || close + 1 >= source_.size() || source_[close + 1] != '(') {
            return false;
        }
        size_t end = source_.find(')', close + 2);
        if (end == std::string_view::npos) {
            return false;
        }
        flushText();
        // For "![a](b)" at position 0, `close` is 3 and `end` is 6, which gives the text "a" and
        // the target "b". The target stops at the first ")", so it cannot contain one.
        appendInline({MarkdownKind::image, std::string(source_.substr(pos_ + 2, close - pos_ - 2)), 0,
                      std::string(source_.substr(close + 2, end - close - 2))});
        pos_ = end + 1;
        return true;
    }

    bool linkIsOpen() const {
        return std::any_of(stack_.begin(), stack_.end(),
                           [](const MarkdownNode& node) { return node.kind == MarkdownKind::link; });
    }

    bool linkOpen() {
        // Links do not nest: a "[" inside an open link is ordinary text.
        if (source_[pos_] != '[' || linkIsOpen()) {
            return false;
        }
        flushText();
        open(MarkdownKind::link);
        ++pos_;
        return true;
    }

    bool linkClose() {
        if (!source_.substr(pos_).starts_with("](") || !linkIsOpen()) {
            return false;
        }
        size_t end = source_.find(')', pos_ + 2);
        if (end == std::string_view::npos) {
            return false;
        }
        flushText();
        size_t depth = stack_.size();
        // linkIsOpen() has confirmed a link on the stack, so this search ends before it runs off
        // the bottom.
        while (stack_[depth - 1].kind != MarkdownKind::link) {
            --depth;
        }
        stack_[depth - 1].target = std::string(source_.substr(pos_ + 2, end - pos_ - 2));
        // Emphasis or strong still open inside the link is closed into it, and the link is left on
        // top of the stack.
        closeTo(depth);
        // The link is moved by hand because closeTo would treat it as unfinished and break it up
        // into "[" and its children.
        MarkdownNode link = std::move(stack_.back());
        stack_.pop_back();
        stack_.back().children.push_back(std::move(link));
        pos_ = end + 1;
        return true;
    }

    bool underlinedHeading() {
        Line line = lineAt(pos_);
        // A heading needs visible text and a further line to hold the underline.
        if (trimRight(line.text).empty() || line.end >= source_.size()) {
            return false;
        }
        Line underline = lineAt(line.end);
        if (!isRun(underline.text, '=', 3) && !isRun(underline.text, '-', 3)) {
            return false;
        }
        // Both underline styles give level 1. Only the line right above the underline is the
        // heading; earlier lines of the same paragraph stay a paragraph, which block() closes.
        heading(1, line.text);
        pos_ = underline.end;
        return true;
    }

    bool hashHeading() {
        Line line = lineAt(pos_);
        size_t level = 0;
        while (level < line.text.size() && line.text[level] == '#') {
            ++level;
        }
        // One to six hashes must be followed by white space: "## Bag" is level 2 with its text
        // from index 3, while "##Bag" stays text.
        if (level == 0 || level > 6 || level >= line.text.size() ||
            (line.text[level] != ' ' && line.text[level] != '\t')) {
            return false;
        }
        heading(static_cast<int>(level), line.text.substr(level + 1));
        pos_ = line.end;
        return true;
    }

    void heading(int level, std::string_view text) {
        MarkdownNode node{MarkdownKind::heading, {}, level};
        node.children = parseInline(text);
        block(std::move(node));
    }

    bool inlineCode() {
        if (source_[pos_] != '`') {
            return false;
        }
        size_t end = source_.find('`', pos_ + 1);
        if (end == std::string_view::npos) {
            return false;
        }
        flushText();
        // The span is copied as it stands, so backslashes and emphasis markers inside it have no
        // effect.
        appendInline({MarkdownKind::code, std::string(source_.substr(pos_ + 1, end - pos_ - 1))});
        pos_ = end + 1;
        return true;
    }

    bool lineBreak() {
        bool twoSpaces = source_.substr(pos_).starts_with("  \n");
        if (source_[pos_] != '\n' && !twoSpaces) {
            return false;
        }
        size_t at = twoSpaces ? pos_ + 3 : pos_ + 1;
        // Every blank line that follows belongs to the same break.
        size_t afterBlankLines = at;
        // In "a\n\n\nb" the break starts at 1 and `afterBlankLines` moves from 2 to 4, where "b"
        // stands. It advances only past line feeds, so the indent of the next line of text is kept
        // for indentedCode to see.
        for (size_t scan = at;; ++scan) {
            while (scan < source_.size() && (source_[scan] == ' ' || source_[scan] == '\t' || source_[scan] == '\r')) {
                ++scan;
            }
            if (scan >= source_.size() || source_[scan] != '\n') {
                break;
            }
            afterBlankLines = scan + 1;
        }
        // A single line break without the two spaces is not a paragraph's end; it stays in the
        // text, where collapseEnds makes it a space.
        if (!twoSpaces && afterBlankLines == at) {
            return false;
        }
        flushText();
        closeTo(1);
        pos_ = afterBlankLines;
        return true;
    }

    bool emphasisMarker() {
        std::string_view rest = source_.substr(pos_);
        // Double markers are tested before single ones, or "**" would open and close an emphasis.
        // Neighbouring characters are not looked at, so the "_" in "a_b" is a marker too unless a
        // backslash precedes it.
        if (rest.starts_with("**") || rest.starts_with("__") || rest.starts_with("~~")) {
            toggle(MarkdownKind::strong);
            pos_ += 2;
            return true;
        }
        if (rest[0] == '*' || rest[0] == '_') {
            toggle(MarkdownKind::emphasis);
            pos_ += 1;
            return true;
        }
        return false;
    }

    static std::vector<MarkdownNode> parseInline(std::string_view text) {
        std::vector<MarkdownNode> pieces;
        for (auto& block : Parser(text).parse().children) {
            // Only the paragraph wrapper is removed. Other blocks stay whole, so the item "* - a"
            // holds a bullet list of its own.
            if (block.kind == MarkdownKind::paragraph) {
                std::move(block.children.begin(), block.children.end(), std::back_inserter(pieces));
            } else {
                pieces.push_back(std::move(block));
            }
        }
        return pieces;
    }

    std::string_view source_;
    size_t pos_ = 0;
    // Source text not yet made into a node, with escapes already resolved but white space still as
    // written.
    std::string pending_;
    std::vector<MarkdownNode> stack_;
};

} // namespace

MarkdownNode parseMarkdown(std::string_view text) {
    return Parser(text).parse();
}

std::string_view markdownKindName(MarkdownKind kind) {
    // There is no default case, so compilers can warn when a new kind has no name here; the final
    // return covers values outside the listed kinds.
    switch (kind) {
    case MarkdownKind::document:
        return "document";
    case MarkdownKind::paragraph:
        return "paragraph";
    case MarkdownKind::heading:
        return "heading";
    case MarkdownKind::rule:
        return "rule";
    case MarkdownKind::codeBlock:
        return "codeBlock";
    case MarkdownKind::quotation:
        return "quotation";
    case MarkdownKind::bulletList:
        return "bulletList";
    case MarkdownKind::numberedList:
        return "numberedList";
    case MarkdownKind::listItem:
        return "listItem";
    case MarkdownKind::text:
        return "text";
    case MarkdownKind::strong:
        return "strong";
    case MarkdownKind::emphasis:
        return "emphasis";
    case MarkdownKind::code:
        return "code";
    case MarkdownKind::link:
        return "link";
    case MarkdownKind::image:
        return "image";
    }
    return "unknown";
}

} // namespace tw
