// The font's source: 8 x 8 glyph grids in text, one per code point.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tw::font {

/// Rows top to bottom; bit 7 is the leftmost pixel.
using GlyphRows = std::array<std::uint8_t, 8>;

/// Parses "glyph <character or U+XXXX>" headers each followed by eight rows of eight characters
/// ('#' ink, '.' paper). Errors name the line.
std::map<char32_t, GlyphRows> parseFontSource(std::string_view text);

/// The code points of UTF-8 text (invalid bytes become U+FFFD).
std::u32string decodeUtf8(std::string_view text);

} // namespace tw::font
