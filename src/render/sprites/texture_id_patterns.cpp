// Brace expansion for texture id lists.
#include "render/sprites/texture_id_patterns.h"

#include <charconv>
#include <set>
#include <stdexcept>

namespace tw::sprites {

namespace {

// Expands brace patterns into texture ids by recursion. expandIdList cuts the text into lines and
// passes each cleaned line to expandIdPattern, which splits off the first brace group, expands the
// rest of the pattern and joins every alternative with every tail. The alternatives of one group
// come from the function below, as numbers or as words.
std::vector<std::string> alternativesOf(std::string_view body) {
    auto dots = body.find("..");
    if (dots != std::string_view::npos) {
        int from = 0;
        int to = 0;
        auto first = body.substr(0, dots);
        auto last = body.substr(dots + 2);
        auto a = std::from_chars(first.data(), first.data() + first.size(), from);
        auto b = std::from_chars(last.data(), last.data() + last.size(), to);
        // Both ends must be read to their last character and be in ascending order. "1..4" gives
        // 1, 2, 3, 4, whereas "1x..4" and "4..1" are treated as plain words.
        if (a.ec == std::errc{} && b.ec == std::errc{} && a.ptr == first.data() + first.size() &&
            b.ptr == last.data() + last.size() && from <= to) {
            std::vector<std::string> numbers;
            for (int n = from; n <= to; ++n) {
                numbers.push_back(std::to_string(n));
            }
            return numbers;
        }
    }
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        auto comma = body.find(',', start);
        // On the last word comma is npos, and substr cuts the oversized length at the end of the
        // body. Empty words are kept: "a," gives "a" and an empty string.
        words.emplace_back(body.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return words;
}

} // namespace

std::vector<std::string> expandIdPattern(std::string_view pattern) {
    auto open = pattern.find('{');
    if (open == std::string_view::npos) {
        if (pattern.find('}') != std::string_view::npos) {
            throw std::runtime_error("unmatched '}' in id pattern \"" + std::string(pattern) + "\"");
        }
        // Also the end of the recursion: an empty remainder yields one empty string, not an empty
        // list, so a pattern that ends in a brace group still has a tail to combine with.
        return {std::string(pattern)};
    }
    auto close = pattern.find('}', open);
    if (close == std::string_view::npos) {
        throw std::runtime_error("unclosed '{' in id pattern \"" + std::string(pattern) + "\"");
    }
    auto body = pattern.substr(open + 1, close - open - 1);
    if (body.empty()) {
        throw std::runtime_error("empty '{}' in id pattern \"" + std::string(pattern) + "\"");
    }
    auto head = std::string(pattern.substr(0, open));
    // For "a{1..2}.{x,y}" the head is "a" and the tails are ".x" and ".y", which gives a1.x, a1.y,
    // a2.x, a2.y.
    auto tails = expandIdPattern(pattern.substr(close + 1));
    std::vector<std::string> ids;
    for (const auto& alternative : alternativesOf(body)) {
        for (const auto& tail : tails) {
            ids.push_back(head + alternative + tail);
        }
    }
    return ids;
}

std::vector<std::string> expandIdList(std::string_view text) {
    std::vector<std::string> ids;
    std::set<std::string, std::less<>> seen;
    std::size_t lineStart = 0;
    int lineNumber = 0;
    // The equality lets a text that ends in a newline finish with one empty line, which is skipped
    // before the loop breaks.
    while (lineStart <= text.size()) {
        auto lineEnd = text.find('\n', lineStart);
        auto line = text.substr(lineStart, lineEnd == std::string_view::npos ? text.npos : lineEnd - lineStart);
        // Counted before blank and comment lines are dropped, so the number in an error matches
        // the line in the file.
        ++lineNumber;
        // The comment is cut before trimming, so the spaces between an id and its comment go as
        // well.
        if (auto hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        // The carriage return is removed too, for files with Windows line endings.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        if (!line.empty()) {
            try {
                for (auto& id : expandIdPattern(line)) {
                    // insert copies the id into the set, so the string is still intact when it is
                    // moved into the result.
                    if (seen.insert(id).second) {
                        ids.push_back(std::move(id));
                    }
                }
            } catch (const std::exception& error) {
                // The reason is joined into one message, not nested, so what() alone shows both
                // line and cause.
                throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + error.what());
            }
        }
        if (lineEnd == std::string_view::npos) {
            break;
        }
        lineStart = lineEnd + 1;
    }
    return ids;
}

} // namespace tw::sprites
