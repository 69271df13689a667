// Base64 in its two alphabets: the standard one of data URLs and the URL-safe one of packed campaigns.
#pragma once

#include <string>
#include <string_view>

namespace tw {

/// `standard` uses "+" and "/" and pads with "="; `url` uses "-" and "_" and writes no padding.
enum class Base64Alphabet { standard, url };

/// Padding is optional. Throws "<name> text has an impossible length" or "invalid <name> character at offset N",
/// the name being "base64" or "base64url".
std::string base64Decode(std::string_view text, Base64Alphabet alphabet);
std::string base64Encode(std::string_view bytes, Base64Alphabet alphabet);

} // namespace tw
