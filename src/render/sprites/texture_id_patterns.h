// Brace patterns that name many texture ids at once, as written in the art's id lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw::sprites {

/// Expands one pattern: `{a,b}` alternatives and `{1..4}` number ranges, every combination, left braces
/// varying slowest. Throws on an unclosed brace or an empty alternative list.
std::vector<std::string> expandIdPattern(std::string_view pattern);

/// Every id of a list file: one pattern per line, `#` starts a comment, blank lines ignored.
/// Ids keep the order of the file; a repeated id is kept once.
std::vector<std::string> expandIdList(std::string_view text);

} // namespace tw::sprites
