// Parsing JSON from outside the program with limits, and writing it the way our commands print it.
#pragma once

#include "support/json_fwd.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace tw {

/// Deepest nesting accepted from outside input; deeper documents are rejected, not recursed into.
inline constexpr int maxJsonDepth = 256;

/// The UTF-8 byte-order mark, which readers skip at the start of a text.
inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

/// Parses untrusted JSON text (after a byte-order mark, if any). Throws std::runtime_error with the parser's
/// reason on malformed text, nesting deeper than maxJsonDepth, or numbers that do not fit a double.
Json parseJsonText(std::string_view text);

/// A copy with the keys of every object, at every depth, in plain character-code order; arrays keep their order.
Json canonicalJson(const Json& value);

/// Two-space indented text, as printed by the command line.
std::string prettyJson(const Json& value);

} // namespace tw
